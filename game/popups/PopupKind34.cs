using OrvexEngine;

public sealed class PopupKind34 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind34", "PopupKind34");
    }
}
