// Opens the item preview on an item of the second table; given the id
// alone, the panel browses that table.
public sealed class ItemPreviewPopupRequest : PopupDescriptor
{
    public const int ItemTable = 1;

    public string itemId;

    public ItemPreviewPopupRequest(string itemId)
    {
        this.itemId = itemId;
    }

    public override object[] GetArguments()
    {
        return new object[] { itemId };
    }

    public override void Init()
    {
        Init("Popups/ItemPreview", "ItemPreview");
    }
}
