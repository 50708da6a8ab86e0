using OrvexEngine;

public sealed class PopupKind18 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind18", "PopupKind18");
    }
}
