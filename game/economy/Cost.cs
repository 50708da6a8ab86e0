// A price: an amount of the first currency, an amount of the second and the
// shop key it was listed under, or a store product bought with real money.
// Plain data; the free cost asks for nothing.
public sealed class Cost
{
    public static readonly Cost Free = new Cost(0, 0, null);

    public readonly int firstAmount;
    public readonly int secondAmount;
    public readonly string key;
    // The store's product id when the price is paid through the store.
    public readonly string storeProductId;

    public Cost(int firstAmount, int secondAmount, string key, string storeProductId = null)
    {
        this.firstAmount = firstAmount;
        this.secondAmount = secondAmount;
        this.key = key;
        this.storeProductId = string.IsNullOrEmpty(storeProductId) ? null : storeProductId;
    }

    public bool IsStoreProduct
    {
        get { return storeProductId != null; }
    }

    // What the second currency costs after the catalogue's discount.
    public int GetDiscountedAmount()
    {
        return PriceCatalogue.Instance.ApplyDiscount(secondAmount);
    }

    public bool IsFree
    {
        // A store product is paid for in the store, never given away.
        get { return firstAmount <= 0 && secondAmount <= 0 && !IsStoreProduct; }
    }

    public override string ToString()
    {
        return firstAmount + "/" + secondAmount + (key != null ? " (" + key + ")" : string.Empty);
    }
}
