using OrvexEngine;

public sealed class PopupKind11 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind11", "PopupKind11");
    }
}
