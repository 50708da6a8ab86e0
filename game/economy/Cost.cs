// A price: an amount of the first currency, an amount of the second and the
// shop key it was listed under. Plain data; the free cost asks for nothing.
public sealed class Cost
{
    public static readonly Cost Free = new Cost(0, 0, null);

    public readonly int firstAmount;
    public readonly int secondAmount;
    public readonly string key;

    public Cost(int firstAmount, int secondAmount, string key)
    {
        this.firstAmount = firstAmount;
        this.secondAmount = secondAmount;
        this.key = key;
    }

    // What the second currency costs after the catalogue's discount.
    public int GetDiscountedAmount()
    {
        return PriceCatalogue.Instance.ApplyDiscount(secondAmount);
    }

    public bool IsFree
    {
        get { return firstAmount <= 0 && secondAmount <= 0; }
    }

    public override string ToString()
    {
        return firstAmount + "/" + secondAmount + (key != null ? " (" + key + ")" : string.Empty);
    }
}
