using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The shop's list of items on sale, read from "shop_items" when first asked
// ([ { "id": "<item id>", "group": "<section>", "kind": n, "stat": n,
// "per_level": x }, ... ]), what a paid purchase of an upgradable item gives
// (the next level or one more unit) and what the levels bought add to the
// race's stats. The price tag pays
// first and saves after these handlers, so payment and goods are kept together.
public sealed partial class ShopPurchasableManager
{
    public const string DocumentKey = "shop_items";
    // Payload: the item id, after its unit count changed.
    public const string UnitsChangedEvent = "CountedItemUnitsChanged";

    static ShopPurchasableManager instance;

    public readonly List<ShopPurchasable> entries = new List<ShopPurchasable>();
    // The shop's offers and the one featured, shown whatever the player owns.
    public readonly List<ShopOffer> offers = new List<ShopOffer>();
    public string featuredOfferId;
    // Whether the shop's restore button asks the store to restore purchases.
    public bool restoreEnabled;

    public static ShopPurchasableManager Instance
    {
        get
        {
            if (instance == null)
            {
                instance = new ShopPurchasableManager();
                instance.Load();
                instance.ListenToStore();
            }
            return instance;
        }
    }

    public static void Reset()
    {
        if (instance != null)
            EventBus.RemoveListenersOf(instance);
        instance = null;
    }

    public bool IsPurchasable(string id)
    {
        return id != null && entries.Exists(e => e.id == id);
    }

    // The purchased handler of an upgrade button: one level more.
    public void OnUpgradePurchased(PriceTag tag)
    {
        string id = ItemOf(tag);
        if (id != null)
            new CountedItemTable(SaveManager.Data.countedEntries).AddCount(id, 1);
    }

    // The purchased handler of a unit button: one unit more.
    public void OnUnitPurchased(PriceTag tag)
    {
        string id = ItemOf(tag);
        if (id == null)
            return;
        Dictionary<string, CountedItemEntry> counted = SaveManager.Data.countedEntries;
        CountedItemEntry entry;
        if (!counted.TryGetValue(id, out entry))
        {
            entry = new CountedItemEntry { key = id };
            counted[id] = entry;
        }
        entry.second += 1;
        EventBus.Broadcast(UnitsChangedEvent, id);
    }

    // The units held of an item sold by units (the counted record's second
    // number); the race reads them where a unit is used up, as a stored continue.
    public static int UnitsHeld(string id)
    {
        PlayerSaveData data = SaveManager.Data;
        return id != null && data != null ? new CountedItemTable(data.countedEntries).GetSecond(id) : 0;
    }

    // One unit of the item used up; false (nothing taken) when none is held.
    public static bool TakeUnit(string id)
    {
        CountedItemEntry entry;
        PlayerSaveData data = SaveManager.Data;
        if (id == null || data == null || !data.countedEntries.TryGetValue(id, out entry) || entry.second <= 0)
            return false;
        entry.second -= 1;
        OrvexEngine.Debug.Log("Shop: a unit of " + id + " used, " + entry.second + " left");
        EventBus.Broadcast(UnitsChangedEvent, id);
        return true;
    }

    // A shop button's grant, run before it pays: an upgrade or a unit by the
    // item's kind; false (nothing paid) for an item not on sale.
    public bool GrantPurchase(PriceTag tag)
    {
        string id = ItemOf(tag);
        ShopPurchasable item = id != null ? entries.Find(e => e.id == id) : null;
        if (item == null)
            return false;
        if (item.kind == ShopPurchasable.UpgradeKind)
            OnUpgradePurchased(tag);
        else
            OnUnitPurchased(tag);
        return true;
    }

    static string ItemOf(PriceTag tag)
    {
        var button = tag as PurchaseButton;
        if (button == null || string.IsNullOrEmpty(button.itemId))
        {
            OrvexEngine.Debug.LogError("ShopPurchasableManager: a purchase without an item was paid");
            return null;
        }
        return button.itemId;
    }

    void Load()
    {
        LoadPurchasables(DataDocument.Read(DocumentKey), entries, false);
        LoadOffers(DataDocument.Read(OffersDocumentKey));
    }

    // Entries without an id are left out; a root that is not a list adds nothing.
    public static void LoadPurchasables(JToken root, List<ShopPurchasable> target, bool append)
    {
        if (!append)
            target.Clear();
        foreach (KeyValuePair<string, JObject> entry in DataDocument.ListEntries(root))
        {
            string id = entry.Key;
            JObject fields = entry.Value;
            var item = new ShopPurchasable { id = id, group = DataDocument.ToText(fields["group"]) ?? string.Empty };
            JToken kind = fields["kind"];
            if (kind != null && kind.Type == JTokenType.Integer)
                item.kind = (int)kind;
            JToken stat = fields["stat"];
            JToken perLevel = fields["per_level"];
            if (stat != null && stat.Type == JTokenType.Integer && perLevel != null &&
                (perLevel.Type == JTokenType.Float || perLevel.Type == JTokenType.Integer))
            {
                item.stat = (int)stat;
                item.perLevel = (float)perLevel;
            }
            target.Add(item);
        }
    }
}
