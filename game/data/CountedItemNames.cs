// The counted items' title keys as the foundation asks for an item's name
// (the reminder naming the player's selection).
public sealed class CountedItemNames : IItemCatalog
{
    public string GetDisplayNameKey(string id)
    {
        CountedItem item = CountedItemCatalog.TryGetItem(id);
        return item != null && !string.IsNullOrEmpty(item.titleKey) ? item.titleKey : null;
    }
}
