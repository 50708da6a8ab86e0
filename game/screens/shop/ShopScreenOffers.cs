using OrvexEngine;

// Buying an offer row: an offer is sold through the store as the coin pack
// is, and its goods come only from the store's grant (the product manager
// gives what the store's product table names). An offer that is no longer
// available, has no store price or whose product does not give what the
// offer names is not sold, so nothing is paid for what nobody grants.
public partial class ShopScreen
{
    public void ConfirmOffer(ShopItemWidget row, ShopOffer offer)
    {
        if (row == null || row.purchaseButton == null || offer == null)
            return;
        if (!IsOfferAvailable(offer))
        {
            Debug.Log("Shop: the offer " + offer.id + " is no longer on sale");
            return;
        }
        Cost price = row.purchaseButton.cost;
        if (price == null || !price.IsStoreProduct)
        {
            Debug.LogError("Shop: the offer " + offer.id + " has no store price; nothing is offered");
            return;
        }
        if (!ShopPurchasableManager.Instance.CanGrantOffer(offer, price.storeProductId))
        {
            if (PurchaseCoordinator.Exists)
                PurchaseCoordinator.Instance.OnPurchaseFailed(row.purchaseButton, PurchaseCoordinator.PurchaseFailureReason.Error);
            return;
        }
        row.purchaseButton.Buy();
    }

    // An offer bought while the shop is open leaves its row (the store's
    // grant refreshes the panels): its next tap would sell nothing.
    public void DropSoldOffers()
    {
        bool dropped = false;
        foreach (Transform row in offerItems.ToArray())
        {
            ShopOffer offer = row != null ? ShopPurchasableManager.Instance.offers.Find(o => o.id == row.name) : null;
            if (offer == null || IsOfferAvailable(offer))
                continue;
            offerItems.Remove(row);
            Destroy(row.gameObject);
            dropped = true;
        }
        if (dropped)
            Layout(laidOutCompact);
    }
}
