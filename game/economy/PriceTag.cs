using System;
using OrvexEngine;

// Shows a price and buys with it: tapping raises Pressed, then pays the
// discounted price when the balances cover it (Purchased) or names the
// short currency (Shortfall: true when the second currency is short).
public class PriceTag : BaseBehaviour
{
    public string key;
    public TextLabel priceLabel;
    // A text of the string table the price is shown in ({0}, the price), or
    // none for the price alone.
    public string priceTextKey = string.Empty;
    public ClickButton button;
    public Cost cost;

    // When set, what the tag sells is granted before anything is paid: a
    // grant that returns false (or throws) spends nothing.
    public Func<PriceTag, bool> Grant;
    // Starts the store purchase of a price paid in the store (true: started).
    // The store's grant gives the goods later; the tag pays nothing itself.
    public static Func<PriceTag, bool> StorePurchase = tag => PurchaseCoordinator.StartStorePurchase(tag.cost.storeProductId);

    public event Action<PriceTag> Pressed;
    public event Action<PriceTag> Purchased;
    public event Action<PriceTag, bool> Shortfall;

    public override void Start()
    {
        base.Start();
        if (button != null)
            button.Clicked += OnClicked;
    }

    public override void OnDestroy()
    {
        if (button != null)
            button.Clicked -= OnClicked;
        base.OnDestroy();
    }

    void OnClicked(ClickButton clicked)
    {
        if (Pressed != null)
            Pressed(this);
        Buy();
    }

    void ReportShortfall(Cost paid)
    {
        if (Shortfall != null)
            Shortfall(this, CurrencyWallet.Instance.Second < paid.secondAmount);
    }

    bool GrantThenPay(Cost paid)
    {
        if (!CurrencyWallet.Instance.CanAfford(paid))
        {
            ReportShortfall(paid);
            return false;
        }
        bool granted;
        try
        {
            granted = Grant(this);
        }
        catch (Exception e)
        {
            Debug.LogError("PriceTag: the grant of " + key + " failed: " + e.Message);
            granted = false;
        }
        if (!granted)
            return false;
        CurrencyWallet.TrySpend(paid);
        if (Purchased != null)
            Purchased(this);
        SaveManager.Save();
        return true;
    }

    public void SetCost(Cost shown)
    {
        cost = shown;
        if (shown != null && shown.key != null)
            key = shown.key;
        if (priceLabel == null)
            return;
        string price = shown == null ? string.Empty
                       : shown.IsStoreProduct ? StorePriceText(shown.storeProductId)
                                              : PlayerNumbers.Whole(ShownAmount(shown));
        priceLabel.Text = string.IsNullOrEmpty(priceTextKey) ? price : PriceText(priceTextKey, price);
    }

    // A key the table lacks shows as itself, as every text does.
    public static string PriceText(string textKey, string price)
    {
        LocalizationStringTable table = LocalizationStringTable.Instance;
        string template = table.HasKey(textKey) ? table.GetString(textKey) : textKey;
        return string.Format(System.Globalization.CultureInfo.InvariantCulture, template, price);
    }

    // A store product costs what the store's own listing says. While the
    // store lists none: "offline" without a connection, else a dash.
    public static string StorePriceText(string productId)
    {
        if (StoreListener.Exists)
        {
            int at = StoreListener.Instance.Products.FindIndex(p => p.productId == productId);
            if (at >= 0 && !string.IsNullOrEmpty(StoreListener.Instance.Products[at].price))
                return StoreListener.Instance.Products[at].price;
        }
        if (!GameUtility.NetworkReachable())
            return LocalizationStringTable.Instance.GetString(OfflineKey);
        return "-";
    }

    public const string OfflineKey = "shop_offline";

    // The second currency is shown when the price asks for it, else the first.
    static int ShownAmount(Cost shown)
    {
        return shown.secondAmount > 0 ? shown.GetDiscountedAmount() : shown.firstAmount;
    }

    // What paying the cost takes: the amount the tag shows.
    public static int AmountTaken(Cost cost)
    {
        return cost != null ? ShownAmount(cost) : 0;
    }

    // Pays what the tag shows. Without a cost nothing is bought: a missing
    // price must not hand out the item for free.
    public bool Buy()
    {
        // A tag whose panel has closed (hidden or destroyed) sells nothing.
        if (this == null || !enabled || !gameObject.activeInHierarchy)
        {
            Debug.LogWarning("PriceTag: " + key + " is not shown; nothing bought");
            return false;
        }
        if (cost == null)
        {
            Debug.LogError("PriceTag: " + key + " has no price");
            return false;
        }
        if (cost.IsStoreProduct)
            return StorePurchase(this);
        var paid = new Cost(cost.firstAmount, cost.GetDiscountedAmount(), cost.key);
        if (Grant != null)
            return GrantThenPay(paid);
        if (!CurrencyWallet.TrySpend(paid))
        {
            ReportShortfall(paid);
            return false;
        }
        // Saved after the handlers, so the payment and what it bought are kept together.
        if (Purchased != null)
            Purchased(this);
        SaveManager.Save();
        return true;
    }
}
