using OrvexEngine;

public sealed class PopupKind28 : PopupDescriptor
{
    public object item;

    public PopupKind28(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind28", "ItemOffer");
    }
}
