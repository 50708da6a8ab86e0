// The currency wallet the catalogue grants into (the economy's wallet).
public interface ICurrencyWallet
{
    void Add(int amount, bool ignoreCap);
    int Cap { get; }
    void SetCap(int cap, bool refill);
}
