using OrvexEngine;

public sealed class PopupKind13 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind13", "PopupKind13");
    }
}
