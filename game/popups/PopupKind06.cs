using OrvexEngine;

public sealed class PopupKind06 : PopupDescriptor
{
    public object item;

    public PopupKind06(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind06", "ItemNotice");
    }
}
