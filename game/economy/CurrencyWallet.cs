using System;

// The player's two currencies, kept in the save data's first and second
// counters (their setters announce every change). Spending is all or
// nothing; callers save with SaveManager.Save.
public sealed class CurrencyWallet : ICurrencyWallet
{
    static CurrencyWallet instance;
    int cap = int.MaxValue;

    public static CurrencyWallet Instance
    {
        get
        {
            if (instance == null)
                instance = new CurrencyWallet();
            return instance;
        }
    }

    public static void Reset()
    {
        instance = null;
    }

    static PlayerSaveData Data
    {
        get { return SaveManager.Data; }
    }

    public int First
    {
        get { return Data.counterA; }
    }

    public int Second
    {
        get { return Data.counterB; }
    }

    public bool CanAfford(Cost cost)
    {
        return cost == null || (Data.counterA >= Math.Max(cost.firstAmount, 0) && Data.counterB >= Math.Max(cost.secondAmount, 0));
    }

    // Spends both amounts when the balances cover them; false (and nothing
    // spent) otherwise. A free or missing cost always succeeds.
    public static bool TrySpend(Cost cost)
    {
        CurrencyWallet wallet = Instance;
        if (cost == null || cost.IsFree)
            return true;
        if (!wallet.CanAfford(cost))
            return false;
        if (cost.firstAmount > 0)
            Data.SetCounterA(Data.counterA - cost.firstAmount);
        if (cost.secondAmount > 0)
            Data.SetCounterB(Data.counterB - cost.secondAmount);
        return true;
    }

    public static void Add(int amount)
    {
        Instance.Add(amount, false);
    }

    // Adds to the first currency; below the cap unless told to ignore it. A
    // balance already above the cap is never lowered by an addition.
    public void Add(int amount, bool ignoreCap)
    {
        long total = (long)Data.counterA + amount;
        if (!ignoreCap && amount > 0)
            total = Math.Min(total, Math.Max((long)cap, Data.counterA));
        Data.SetCounterA((int)Math.Max(Math.Min(total, int.MaxValue), int.MinValue));
    }

    public int Cap
    {
        get { return cap; }
    }

    public void SetCap(int value, bool refill)
    {
        cap = Math.Max(value, 0);
        if (refill && Data.counterA < cap)
            Data.SetCounterA(cap);
    }
}
