using OrvexEngine;

public sealed class PopupKind27 : PopupDescriptor
{
    public object item;

    public PopupKind27(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind27", "ItemOffer");
    }
}
