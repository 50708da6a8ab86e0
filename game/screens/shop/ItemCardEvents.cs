// The events an item card follows, one per item category (0 riders, 1
// boards): the selection of the category changed; an item of it was
// unlocked (payload: the item id).
public static class ItemCardEvents
{
    public static readonly string[] SelectionChanged = { "ItemSelectionChanged0", "ItemSelectionChanged1" };
    public static readonly string[] ItemUnlocked = { OwnableCatalog.VariantUnlockedEvent, OwnableCatalog.ItemUnlockedEvent };

    // The owned count of an item; 0 without a record.
    public static int OwnedCount(int category, string id)
    {
        OwnedItemRecord record = HasCategory(category) ? SaveManager.Data.FindOwnedItem(category, id) : null;
        return record != null ? record.count : 0;
    }

    public static bool HasCategory(int category)
    {
        return category == 0 || category == 1;
    }

    // The player's selected id of a category; none when the save holds none.
    public static string SelectedId(int category)
    {
        string[] selected = SaveManager.Data.selectedItemIds;
        return selected != null && category >= 0 && category < selected.Length ? selected[category] : null;
    }

    // Owning an item is holding its default variant. The save keeps items
    // of categories 0 and 1 only; any other category owns nothing.
    public static bool IsOwned(int category, string id)
    {
        PlayerSaveData data = SaveManager.Data;
        if (!HasCategory(category))
            return false;
        return category == 0 ? data.HasItemVariant(0, id, PlayerSaveData.DefaultVariantId)
                             : data.HasDefaultVariant(category, id);
    }
}
