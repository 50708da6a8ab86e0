// Announces an item whose unlock notice has not been shown yet (the first
// of the save's pending notices); its panel takes the item off the list.
public sealed class PendingItemRequest : PopupDescriptor
{
    public readonly string itemId;

    public PendingItemRequest(string itemId)
    {
        this.itemId = itemId;
    }

    public override object[] GetArguments()
    {
        return new object[] { itemId };
    }

    public override void Init()
    {
        Init("Popups/PendingItem", "PendingItem");
    }
}
