using Newtonsoft.Json.Linq;

// One reward bundle of a mission, group, set or rank.
public sealed class MissionReward
{
    public string OwnableId;
    public string ItemId = string.Empty;
    public string OwnedItemId = string.Empty;
    public string SecondaryItemId = string.Empty;
    public int ProgressPoints;
    public int DisplayAmount;
    public int CounterAmount;
    public int CurrencyAmount;
    public int SecondCurrencyAmount;
    public float Multiplier;
    public int ExtraAmount;
    public bool Flag;

    public MissionReward()
    {
    }

    public MissionReward(JToken node)
    {
        JToken value;
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "ownable")))
            OwnableId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "item")))
            ItemId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "owned_item")))
            OwnedItemId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "secondary_item")))
            SecondaryItemId = MissionNode.Text(value);
        ProgressPoints = MissionNode.Int(node, "points");
        DisplayAmount = MissionNode.Int(node, "display");
        CounterAmount = MissionNode.Int(node, "counter");
        CurrencyAmount = MissionNode.Int(node, "currency");
        SecondCurrencyAmount = MissionNode.Int(node, "second_currency");
        Multiplier = MissionNode.Float(node, "multiplier");
        ExtraAmount = MissionNode.Int(node, "extra");
        Flag = MissionNode.Bool(node, "flag", false);
    }

    // Reward items the player owns already become currency.
    public void ConvertOwnedItems()
    {
        PlayerSaveData data = SaveManager.Data;
        PriceCatalogue prices = PriceCatalogue.Instance;
        if (!string.IsNullOrEmpty(ItemId) && data.HasDefaultVariant(0, ItemId))
        {
            CurrencyAmount += prices.GetItemConversion(ItemId, FirstPriceOf(ItemId));
            ItemId = string.Empty;
        }
        OwnedItemRecord owned = string.IsNullOrEmpty(OwnedItemId) ? null : data.FindOwnedItem(0, OwnedItemId);
        if (owned != null && owned.Counted)
        {
            CurrencyAmount += prices.GetItemConversion(OwnedItemId, FirstPriceOf(OwnedItemId));
            OwnedItemId = string.Empty;
        }
        if (!string.IsNullOrEmpty(SecondaryItemId) && data.HasDefaultVariant(1, SecondaryItemId))
        {
            CurrencyAmount += prices.GetSecondaryConversion(SecondaryItemId);
            SecondaryItemId = string.Empty;
        }
    }

    static string FirstPriceOf(string itemId)
    {
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, itemId);
        return definition != null && definition.Prices.Count > 0 ? definition.Prices[0] : null;
    }

    // Every field but the ownable id, which is cleared.
    public void CopyFrom(MissionReward other)
    {
        OwnableId = null;
        ItemId = other.ItemId;
        OwnedItemId = other.OwnedItemId;
        SecondaryItemId = other.SecondaryItemId;
        ProgressPoints = other.ProgressPoints;
        DisplayAmount = other.DisplayAmount;
        CounterAmount = other.CounterAmount;
        CurrencyAmount = other.CurrencyAmount;
        SecondCurrencyAmount = other.SecondCurrencyAmount;
        Multiplier = other.Multiplier;
        ExtraAmount = other.ExtraAmount;
        Flag = other.Flag;
    }
}
