// Opens the shop ("Popups/Shop"); it takes no arguments.
public sealed class ShopPopupRequest : PopupDescriptor
{
    public const string PrefabPath = MenuPopupRequest.Folder + PurchaseRequests.ShopPrefab;
    public const string ObjectName = "Shop";

    // The request's spare number, 1 for the shop.
    public int spare;

    public ShopPopupRequest()
    {
        Init();
    }

    public override void Init()
    {
        Init(PrefabPath, ObjectName);
        spare = 1;
    }
}
