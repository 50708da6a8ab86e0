using OrvexEngine;

public sealed class PopupKind05 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind05", "PopupKind05");
    }
}
