// Where a continue panel hands a currency shortfall so the store can sell
// the missing currency. The store's purchase controller plugs in here; until
// one does, nothing is bought and the flow reports failure at once, so a
// panel never waits for a purchase that cannot happen.
public interface IStorePurchaseFlow
{
    // Starts buying what the tag lacks (secondShort: the second currency).
    void Begin(PriceTag tag, bool secondShort);

    // Busy, Succeeded or another value for failed or cancelled.
    int State { get; }
}

public static class StorePurchaseFlow
{
    public const int Succeeded = 0;
    public const int Failed = 1;
    public const int Busy = 3;

    public static IStorePurchaseFlow Current = new NoStore();

    public static void Reset()
    {
        Current = new NoStore();
    }

    sealed class NoStore : IStorePurchaseFlow
    {
        public void Begin(PriceTag tag, bool secondShort)
        {
        }

        public int State
        {
            get { return Failed; }
        }
    }
}
