// The popups of the purchase flows: a confirmation, a message and the shop.
public static class PurchaseRequests
{
    public const string ConfirmPrefab = "Confirm";
    public const string MessagePrefab = "Message";
    public const string ShopPrefab = "Shop";

    public static PopupDescriptor Confirm(string message)
    {
        return new MenuPopupRequest(ConfirmPrefab, string.Empty, message, true);
    }

    public static PopupDescriptor Message(string message)
    {
        return new MenuPopupRequest(MessagePrefab, message);
    }

    public static PopupDescriptor Shop()
    {
        return new MenuPopupRequest(ShopPrefab);
    }
}
