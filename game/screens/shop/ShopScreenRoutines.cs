using System.Collections;
using OrvexEngine;

// The shop's popups: the promotion after the inventory changed and the
// result of a store purchase, which can lead to the currency section.
public partial class ShopScreen
{
    public const string PurchaseResultKeyA = "shop_purchase_done";
    public const string PurchaseResultKeyB = "shop_purchase_pending";
    public const string PromoPrefab = "ShopPromo";

    public IEnumerator ShowPromo()
    {
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(new MenuPopupRequest(PromoPrefab));
        promoShown = false;
    }

    public IEnumerator ShowPurchaseResult(int code)
    {
        string key = code == 1 ? PurchaseResultKeyA : code == 2 ? PurchaseResultKeyB : null;
        if (key == null)
            yield break;
        PopupDescriptor confirm = ScreenPopups.Confirm(string.Empty, PurchaseCoordinator.Localize(key));
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(confirm);
        if (confirm.result != 1)
            yield break;
        RequestedSection = CurrencySection;
        RequestedCurrencyIndex = code;
        ScrollToSection();
    }
}
