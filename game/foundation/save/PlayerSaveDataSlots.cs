using System;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// Per-item counters, recorded content and two saved id lists; what the
// owned items mean by the game data (slots, abilities) is in game/data/.
// Nothing here saves.
public sealed partial class PlayerSaveData
{
    // Abilities below their linked definition's last level count only while
    // this configuration switch is off.
    public const string AbilityLevelSwitch = "ability_needs_max_level";

    public Dictionary<string, int> ItemCounters = new Dictionary<string, int>();
    public Dictionary<string, List<string>> RecordedContent = new Dictionary<string, List<string>>();
    public List<string> IdListA = new List<string>();
    public List<string> IdListB = new List<string>();
    // Races in a row that ended without a completed mission.
    public int racesWithoutMission;

    [JsonIgnore]
    public List<OwnedItemRecord>[] OwnedItems
    {
        get { return ownedItems; }
    }

    public int GetItemCounter(string itemId)
    {
        int value;
        return itemId != null && ItemCounters.TryGetValue(itemId, out value) ? value : 0;
    }

    public void AddToItemCounter(string itemId, int amount)
    {
        int value;
        ItemCounters[itemId] = ItemCounters.TryGetValue(itemId, out value) ? value + amount : amount;
    }

    public void SetItemCounter(string itemId, int value)
    {
        ItemCounters[itemId] = value;
    }

    public bool IsContentRecorded(ContentDefinition definition)
    {
        List<string> ids;
        if (definition == null || definition.entryId == null || !RecordedContent.TryGetValue(definition.entryId, out ids))
            return false;
        return ids != null && ids.Exists(id => string.Equals(id, definition.id, StringComparison.Ordinal));
    }

    public int CountRecordedContent()
    {
        int count = 0;
        foreach (List<string> ids in RecordedContent.Values)
            if (ids != null)
                count += ids.Count;
        return count;
    }

    public bool IdListAContains(string id)
    {
        return ListContains(IdListA, id);
    }

    public bool IdListBContains(string id)
    {
        return ListContains(IdListB, id);
    }

    static bool ListContains(List<string> list, string id)
    {
        return list.Exists(entry => string.Equals(entry, id, StringComparison.Ordinal));
    }
}
