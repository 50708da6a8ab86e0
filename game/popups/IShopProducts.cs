// The shop's purchasable products as the offer popups use them.
public interface IShopProducts
{
    bool HasProduct(string key);
    // Grants what a paid price tag sold.
    void OnPurchased(PriceTag tag);
}
