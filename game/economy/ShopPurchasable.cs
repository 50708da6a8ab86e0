// One item on sale in the shop.
public sealed class ShopPurchasable
{
    public string id;
}
