// The shop panel the purchase flows open; their messages and questions are
// the screens' own (`ScreenPopups`).
public static class PurchaseRequests
{
    public const string ShopPrefab = "Shop";

    public static PopupDescriptor Shop()
    {
        return new ShopPopupRequest();
    }
}
