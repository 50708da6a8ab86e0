// Opens the screen of an item of the first table, with a text argument.
public sealed class FirstTableItemDescriptor : PopupDescriptor
{
    public string itemId;
    public string text;

    public FirstTableItemDescriptor(string itemId, string text)
    {
        this.itemId = itemId;
        this.text = text;
    }

    public override object[] GetArguments()
    {
        return new object[] { itemId, text };
    }

    public override void Init()
    {
        Init("Popups/FirstTableItem", "FirstTableItem");
    }
}
