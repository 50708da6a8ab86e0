using OrvexEngine;

public sealed class PopupKind33 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind33", "PopupKind33");
    }
}
