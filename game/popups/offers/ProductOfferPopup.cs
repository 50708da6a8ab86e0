using OrvexEngine;

// Offers one fixed product of the price catalogue and closes once the shop
// has granted that product. Its text names the coins the product gives,
// grouped as the player's language groups numbers.
public class ProductOfferPopup : MenuPanel
{
    public const string ProductKey = "offer_product";
    // [string product id], broadcast by the shop after it granted a store product.
    public const string ProductGrantedEvent = "ProductGranted";

    // Filled with the coins the product gives.
    public const string CoinsPlaceholder = "coins";

    public PriceTag priceTag;
    public LocalizedTemplateText offerText;

    public override void SetArguments(EventPayload arguments)
    {
        ShowOffer();
    }

    public void ShowOffer()
    {
        Cost cost = PriceCatalogue.Instance.FindCost(ProductKey);
        if (cost == null)
            Debug.LogWarning("ProductOfferPopup: the price catalogue has no " + ProductKey);
        else
            Debug.Log("ProductOfferPopup: offers " + ProductKey + (cost.IsStoreProduct ? " from the store as " + cost.storeProductId : string.Empty));
        ShowCoins();
        if (priceTag != null)
        {
            priceTag.SetCost(cost);
            priceTag.Purchased += OnPurchased;
            priceTag.Shortfall += OfferFlows.HandleShortfall;
        }
        EventBus.AddListener(ProductGrantedEvent, this, OnProductGranted);
    }

    void ShowCoins()
    {
        if (offerText == null)
            return;
        ShopPurchasableManager.StoreProduct product;
        if (!ShopPurchasableManager.TryGetStoreProduct(ProductKey, out product))
        {
            Debug.LogError("ProductOfferPopup: the store products name no " + ProductKey);
            return;
        }
        offerText.AddReplacement(CoinsPlaceholder, PlayerNumbers.Whole(product.first));
    }

    public void OnProductGranted(EventPayload payload)
    {
        if (!payload.Is<string>(0) || payload.Get<string>(0) != ProductKey)
            return;
        Debug.Log("ProductOfferPopup: " + ProductKey + " granted");
        Close(new EventPayload(new object[0]));
    }

    public void OnPurchased(PriceTag tag)
    {
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
