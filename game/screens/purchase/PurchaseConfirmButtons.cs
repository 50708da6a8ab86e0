using System.Globalization;
using OrvexEngine;

// The buttons of a purchase confirmation as its prefab places them: buy
// clicks the popup's price tag (which pays, or reports a shortfall), cancel
// dismisses the popup; the price it asks is shown beside them.
public class PurchaseConfirmButtons : MonoBehaviour
{
    public PurchaseConfirmPopup popup;
    public MenuButton buyButton;
    public MenuButton cancelButton;
    public LocalizedTextMesh priceText;

    public void Start()
    {
        if (popup == null)
            popup = GetComponent<PurchaseConfirmPopup>();
        if (buyButton != null)
            buyButton.onFire = b => Buy();
        if (cancelButton != null)
            cancelButton.onFire = b => Cancel();
        if (priceText != null && popup != null && popup.cost != null)
            priceText.Key = popup.cost.firstAmount.ToString(CultureInfo.InvariantCulture);
    }

    public void Buy()
    {
        PriceTag tag = popup != null ? popup.priceTag : null;
        if (tag == null)
            return;
        if (tag.button != null)
            tag.button.Click();
        else
            tag.Buy();
    }

    public void Cancel()
    {
        if (popup != null)
            popup.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
    }
}
