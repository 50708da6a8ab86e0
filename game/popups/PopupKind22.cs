using OrvexEngine;

public sealed class PopupKind22 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind22", "PopupKind22");
    }
}
