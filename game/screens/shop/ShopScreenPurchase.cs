using OrvexEngine;

// Buying from a shop row: the tap asks first (the confirmation popup with the
// row's price); the popup's purchase button grants the item, then pays and
// saves both at once, or hands a shortfall to the purchase coordinator. A
// currency pack's tap starts its store purchase.
public partial class ShopScreen
{
    public const string ConfirmPrefab = "PurchaseConfirm";
    public const string ConfirmTitleKey = "shop_confirm_title";

    // The close button; the confirmation's buttons sit on its own prefab.
    public MenuButton closeButton;

    void BindCloseButton()
    {
        if (closeButton != null)
            closeButton.onFire = b => Close(new EventPayload(new object[] { CancelResult }));
    }

    // The row's tap: the confirmation for one of its item at its price.
    public void ConfirmPurchase(ShopItemWidget row)
    {
        if (row == null || row.purchaseButton == null || !PopupManager.Exists)
            return;
        Cost price = row.purchaseButton.cost;
        if (price == null && IsFullyUpgraded(row.itemId))
        {
            Debug.Log("Shop: " + row.itemId + " has every level; nothing is left to buy");
            return;
        }
        if (price == null)
        {
            Debug.LogError("Shop: " + row.itemId + " has no price; nothing is offered");
            return;
        }
        // The store asks the player itself; its answer comes back through the listener.
        if (price.IsStoreProduct)
        {
            row.purchaseButton.Buy();
            return;
        }
        string title = LocalizationStringTable.Instance.GetString(ConfirmTitleKey);
        PopupManager popups = PopupManager.Instance;
        int before = popups.OpenCount;
        popups.Show(new MenuPopupRequest(ConfirmPrefab, title, ShopItemWidget.DisplayName(row.itemId), 1, price, false));
        // The manager stacks the popup and hands it its arguments before its first wait.
        if (popups.OpenCount > before)
            BindConfirmation(popups.entries[popups.entries.Count - 1].popupObject, row);
    }

    // The popup's button sells the row's item; a popup without one is closed
    // unused, so nothing can be paid for an item nobody grants.
    public void BindConfirmation(GameObject popup, ShopItemWidget row)
    {
        PurchaseConfirmPopup confirm = popup != null ? popup.GetComponent<PurchaseConfirmPopup>() : null;
        if (confirm == null)
            return;
        var button = confirm.priceTag as PurchaseButton;
        if (button == null)
        {
            Debug.LogError("Shop: the popup " + ConfirmPrefab + " has no purchase button; nothing is sold");
            confirm.Close(new EventPayload(new object[] { CancelResult }));
            return;
        }
        ShopPurchasableManager shop = ShopPurchasableManager.Instance;
        button.itemId = row.itemId;
        button.Grant = shop.GrantPurchase;
        button.Shortfall += PurchaseCoordinator.ReportShortfall;
        button.Purchased += tag => OnItemPurchased(row, tag);
    }

    void OnItemPurchased(ShopItemWidget row, PriceTag tag)
    {
        var button = (PurchaseButton)tag;
        // One confirmation, one purchase: a second tap before it closes buys nothing.
        button.enabled = false;
        Debug.Log("Shop: bought " + button.itemId + " for " + tag.cost.firstAmount + ", " + CurrencyWallet.Instance.First +
                  " coins left");
        if (row != null)
            row.ShowLevel();
    }
}
