using System.Collections.Generic;

// Counted items by key, over a dictionary of the save.
public sealed class CountedItemTable
{
    public const string CountedItemEvent = "CountedItemChanged";

    readonly Dictionary<string, CountedItemEntry> entries;

    public CountedItemTable(Dictionary<string, CountedItemEntry> entries)
    {
        this.entries = entries;
    }

    public int GetCount(string key)
    {
        CountedItemEntry entry;
        return entries.TryGetValue(key, out entry) ? entry.count : 0;
    }

    public int GetSecond(string key)
    {
        CountedItemEntry entry;
        return entries.TryGetValue(key, out entry) ? entry.second : 0;
    }

    public CountedItemEntry Increment(string key)
    {
        CountedItemEntry entry = Ensure(key);
        entry.count += 1;
        return entry;
    }

    public void Decrement(string key)
    {
        CountedItemEntry entry;
        if (!entries.TryGetValue(key, out entry))
            return;
        entry.count -= 1;
        EventBus.Broadcast(CountedItemEvent, key);
    }

    public void AddCount(string key, int amount)
    {
        Ensure(key).count += amount;
        EventBus.Broadcast(CountedItemEvent, key);
    }

    CountedItemEntry Ensure(string key)
    {
        CountedItemEntry entry;
        if (!entries.TryGetValue(key, out entry))
        {
            entry = new CountedItemEntry { key = key };
            entries[key] = entry;
        }
        return entry;
    }
}
