using System;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// What the save's owned items mean by the game data's definitions: the
// variant chosen, the ids that fill an item's slots, the abilities in effect.
public static class PlayerSaveDataDefinitions
{
    // The variant the player last chose for the item, else the definition's
    // first; an item of a category the save does not keep has no choice.
    public static string ChosenVariant(this PlayerSaveData save, int category, string itemId, DefinitionEntry definition)
    {
        OwnedItemRecord owned = category >= 0 && category < save.ownedItems.Length ? save.FindOwnedItem(category, itemId) : null;
        if (owned != null && !string.IsNullOrEmpty(owned.selectedVariant))
            return owned.selectedVariant;
        return definition != null ? definition.FirstVariantId : null;
    }

    // The ids that fill the item's slots, the excluded slot left out.
    public static List<string> GetSlotIdsExcept(this PlayerSaveData save, string itemId, int excludedSlot)
    {
        var result = new List<string>();
        if (string.IsNullOrEmpty(itemId))
            return result;
        OwnedItemRecord record = save.FindOwnedItem(0, itemId);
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

    // The abilities in effect: owned items in list order, each item's
    // abilities in definition order.
    public static List<AbilityRecord> GetActiveAbilities(this PlayerSaveData save)
    {
        var result = new List<AbilityRecord>();
        foreach (OwnedItemRecord record in save.ownedItems[0])
        {
            DefinitionEntry definition = AbilityDefinitionOf(record);
            if (definition == null)
                continue;
            foreach (AbilityRecord ability in definition.Abilities)
            {
                if (ability.Key == null || !save.HasItemVariant(0, definition.id, ability.Key))
                    continue;
                DefinitionEntry linked = GameDataTables.Instance.TryGetEntry(0, ability.LinkedDefinitionId);
                if (linked == null)
                    continue;
                if (linked.GetSavedFlag() >= linked.LastLevelIndex || !ConfigBool(PlayerSaveData.AbilityLevelSwitch))
                    result.Add(ability);
            }
        }
        return result;
    }

    public static bool HasActiveAbility(this PlayerSaveData save, string name)
    {
        foreach (OwnedItemRecord record in save.ownedItems[0])
        {
            DefinitionEntry definition = AbilityDefinitionOf(record);
            if (definition == null)
                continue;
            foreach (AbilityRecord ability in definition.Abilities)
                if (ability.Key != null && string.Equals(ability.Name, name, StringComparison.Ordinal) &&
                    ability.Value > 0f && save.HasItemVariant(0, definition.id, ability.Key))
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
