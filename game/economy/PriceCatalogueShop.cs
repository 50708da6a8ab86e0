using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The shop's prices of upgradable items (a cost per level and a cost per
// unit) and the items each rank unlocks, per category, read from
// "shop_prices" when first asked.
public sealed partial class PriceCatalogue
{
    public const string ShopPricesKey = "shop_prices";
    public const int RankUnlockCategories = 2;

    Dictionary<string, List<Cost>> levelCosts;
    Dictionary<string, Cost> unitCosts;
    List<List<string>>[] rankUnlocks;

    // The price of reaching a level (index into the item's level list); none
    // when the item or the level is not listed.
    public Cost GetLevelCost(string itemId, int level)
    {
        EnsureShopPrices();
        List<Cost> costs;
        if (itemId == null || !levelCosts.TryGetValue(itemId, out costs) || level < 0 || level >= costs.Count)
            return null;
        return costs[level];
    }

    // Whether the item is priced by levels: the shop sells it a level at a time.
    public bool HasLevelCosts(string itemId)
    {
        EnsureShopPrices();
        return itemId != null && levelCosts.ContainsKey(itemId);
    }

    public Cost GetUnitCost(string itemId)
    {
        EnsureShopPrices();
        Cost cost;
        return itemId != null && unitCosts.TryGetValue(itemId, out cost) ? cost : null;
    }

    // The ids unlocked at a rank of a category; empty when none are listed.
    public IList<string> GetRankUnlocks(int category, int rank)
    {
        EnsureShopPrices();
        if (category < 0 || category >= RankUnlockCategories)
            return new string[0];
        List<List<string>> ranks = rankUnlocks[category];
        return rank >= 0 && rank < ranks.Count ? (IList<string>)ranks[rank] : new string[0];
    }

    void EnsureShopPrices()
    {
        if (levelCosts != null)
            return;
        levelCosts = new Dictionary<string, List<Cost>>();
        unitCosts = new Dictionary<string, Cost>();
        rankUnlocks = new List<List<string>>[RankUnlockCategories];
        for (int c = 0; c < RankUnlockCategories; ++c)
            rankUnlocks[c] = new List<List<string>>();
        JObject document = DataDocument.ReadObject(ShopPricesKey);
        if (document == null)
            return;
        var items = document["items"] as JObject;
        if (items != null)
            foreach (KeyValuePair<string, JToken> item in items)
                ReadItemPrices(item.Key, item.Value as JObject);
        var categories = document["rank_unlocks"] as JArray;
        for (int c = 0; categories != null && c < RankUnlockCategories && c < categories.Count; ++c)
            foreach (JToken rank in (categories[c] as JArray) ?? new JArray())
                rankUnlocks[c].Add(ReadIds(rank as JArray));
    }

    void ReadItemPrices(string id, JObject prices)
    {
        if (prices == null)
            return;
        var levels = new List<Cost>();
        foreach (JToken level in (prices["levels"] as JArray) ?? new JArray())
            levels.Add(ReadShopCost(level as JObject));
        levelCosts[id] = levels;
        Cost unit = ReadShopCost(prices["unit"] as JObject);
        if (unit != null)
            unitCosts[id] = unit;
    }

    static Cost ReadShopCost(JObject fields)
    {
        if (fields == null)
            return null;
        return new Cost(DataDocument.ToInt(fields["first"]), DataDocument.ToInt(fields["second"]),
                        DataDocument.ToText(fields["key"]));
    }

    static List<string> ReadIds(JArray ids)
    {
        var list = new List<string>();
        if (ids != null)
            foreach (JToken id in ids)
                list.Add(DataDocument.ToText(id));
        return list;
    }
}
