using OrvexEngine;

public sealed class PopupKind07 : PopupDescriptor
{
    public object item;

    public PopupKind07(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind07", "ItemNotice");
    }
}
