// Shows the item a gift granted (category and item id).
public sealed class GiftRewardRequest : PopupDescriptor
{
    public readonly int category;
    public readonly string itemId;

    public GiftRewardRequest(int category, string itemId)
    {
        this.category = category;
        this.itemId = itemId;
    }

    public override object[] GetArguments()
    {
        return new object[] { category, itemId };
    }

    public override void Init()
    {
        Init("Popups/GiftReward", "GiftReward");
    }
}
