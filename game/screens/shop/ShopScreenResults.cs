using OrvexEngine;

// Where a store purchase's result goes: codes 0 and 1 to the open shop's
// message (which may lead to the currency section), 2 to an information
// popup, 3 nowhere.
public partial class ShopScreen
{
    public const string PurchaseInfoKey = "shop_purchase_info";

    public static void RoutePurchaseResult(int code)
    {
        switch (code)
        {
            case 0:
            case 1:
                EventBus.Broadcast(ShopMessageEvent, code);
                break;
            case 2:
                if (PopupManager.Exists)
                    PopupManager.Instance.Show(ScreenPopups.Message(PurchaseCoordinator.Localize(PurchaseInfoKey)));
                break;
        }
    }
}
