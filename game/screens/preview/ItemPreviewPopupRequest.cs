// Opens the item preview on an item of the second table. The preview
// panel takes the table first, then the item's id.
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
        return new object[] { ItemTable, itemId };
    }

    public override void Init()
    {
        Init("Popups/ItemPreview", "ItemPreview");
    }
}
