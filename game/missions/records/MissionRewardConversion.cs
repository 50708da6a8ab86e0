// A mission reward's items the player owns already, priced as currency.
public static class MissionRewardConversion
{
    // Reward items the player owns already become currency.
    public static void ConvertOwnedItems(this MissionReward reward)
    {
        PlayerSaveData data = SaveManager.Data;
        PriceCatalogue prices = PriceCatalogue.Instance;
        if (!string.IsNullOrEmpty(reward.ItemId) && data.HasDefaultVariant(0, reward.ItemId))
        {
            reward.CurrencyAmount += prices.GetItemConversion(reward.ItemId, FirstPriceOf(reward.ItemId));
            reward.ItemId = string.Empty;
        }
        OwnedItemRecord owned = string.IsNullOrEmpty(reward.OwnedItemId) ? null : data.FindOwnedItem(0, reward.OwnedItemId);
        if (owned != null && owned.Counted)
        {
            reward.CurrencyAmount += prices.GetItemConversion(reward.OwnedItemId, FirstPriceOf(reward.OwnedItemId));
            reward.OwnedItemId = string.Empty;
        }
        if (!string.IsNullOrEmpty(reward.SecondaryItemId) && data.HasDefaultVariant(1, reward.SecondaryItemId))
        {
            reward.CurrencyAmount += prices.GetSecondaryConversion(reward.SecondaryItemId);
            reward.SecondaryItemId = string.Empty;
        }
    }

    static string FirstPriceOf(string itemId)
    {
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, itemId);
        return definition != null && definition.Prices.Count > 0 ? definition.Prices[0] : null;
    }
}
