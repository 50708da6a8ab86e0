using System;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// Item slots, per-item counters, recorded content, two saved id lists and
// the active abilities of the owned first-table items. Nothing here saves.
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

    // The variant the player last chose for the item, else the definition's
    // first; an item of a category the save does not keep has no choice.
    public string ChosenVariant(int category, string itemId, DefinitionEntry definition)
    {
        OwnedItemRecord owned = category >= 0 && category < ownedItems.Length ? FindOwnedItem(category, itemId) : null;
        if (owned != null && !string.IsNullOrEmpty(owned.selectedVariant))
            return owned.selectedVariant;
        return definition != null ? definition.FirstVariantId : null;
    }

    // The ids that fill the item's slots, the excluded slot left out.
    public List<string> GetSlotIdsExcept(string itemId, int excludedSlot)
    {
        var result = new List<string>();
        if (string.IsNullOrEmpty(itemId))
            return result;
        OwnedItemRecord record = FindOwnedItem(0, itemId);
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, itemId);
        if (definition == null)
            return result;
        if (record == null)
        {
            for (int i = 0; i < definition.SlotIds.Count; ++i)
                if (i != excludedSlot)
                    result.Add(definition.SlotIds[i]);
            return result;
        }
        Debug.LogError("Item slots: chosen ids " + JsonConvert.SerializeObject(record.OtherIds));
        List<string> slots = record.UseAlternateSlots ? definition.AlternateSlotIds : definition.SlotIds;
        for (int i = 0; i < slots.Count; ++i)
        {
            if (!string.Equals(slots[i], DefinitionEntry.SlotPlaceholder, StringComparison.Ordinal))
                result.Add(slots[i]);
            else if (i != excludedSlot && i < record.OtherIds.Count && !string.IsNullOrEmpty(record.OtherIds[i]))
                result.Add(record.OtherIds[i]);
        }
        return result;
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

    // The abilities in effect: owned items in list order, each item's
    // abilities in definition order.
    public List<AbilityRecord> GetActiveAbilities()
    {
        var result = new List<AbilityRecord>();
        foreach (OwnedItemRecord record in ownedItems[0])
        {
            DefinitionEntry definition = AbilityDefinitionOf(record);
            if (definition == null)
                continue;
            foreach (AbilityRecord ability in definition.Abilities)
            {
                if (ability.Key == null || !HasItemVariant(0, definition.id, ability.Key))
                    continue;
                DefinitionEntry linked = GameDataTables.Instance.TryGetEntry(0, ability.LinkedDefinitionId);
                if (linked == null)
                    continue;
                if (linked.GetSavedFlag() >= linked.LastLevelIndex || !ConfigBool(AbilityLevelSwitch))
                    result.Add(ability);
            }
        }
        return result;
    }

    public bool HasActiveAbility(string name)
    {
        foreach (OwnedItemRecord record in ownedItems[0])
        {
            DefinitionEntry definition = AbilityDefinitionOf(record);
            if (definition == null)
                continue;
            foreach (AbilityRecord ability in definition.Abilities)
                if (ability.Key != null && string.Equals(ability.Name, name, StringComparison.Ordinal) &&
                    ability.Value > 0f && HasItemVariant(0, definition.id, ability.Key))
                    return true;
        }
        return false;
    }

    static DefinitionEntry AbilityDefinitionOf(OwnedItemRecord record)
    {
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, record.id);
        return definition != null && definition.IsAbilityDefinition ? definition : null;
    }

    static bool ConfigBool(string key)
    {
        bool value;
        GameConfig.TryGetBool(key, out value, false);
        return value;
    }
}
