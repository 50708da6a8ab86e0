using OrvexEngine;

public sealed class PopupKind12 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind12", "PopupKind12");
    }
}
