// Opens the screen of an item of the second table.
public sealed class SecondTableItemDescriptor : PopupDescriptor
{
    public string itemId;

    public SecondTableItemDescriptor(string itemId)
    {
        this.itemId = itemId;
    }

    public override object[] GetArguments()
    {
        return new object[] { itemId };
    }

    public override void Init()
    {
        Init("Popups/SecondTableItem", "SecondTableItem");
    }
}
