using OrvexEngine;

public sealed class PopupKind09 : PopupDescriptor
{
    public object item;

    public PopupKind09(object item)
    {
        Debug.Log("PopupKind09 created\n" + System.Environment.StackTrace);
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind09", "ItemInfo");
    }
}
