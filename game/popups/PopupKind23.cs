using OrvexEngine;

public sealed class PopupKind23 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind23", "PopupKind23");
    }
}
