using OrvexEngine;

public sealed class PopupKind30 : PopupDescriptor
{
    public object item;

    public PopupKind30(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind30", "PopupKind30");
    }
}
