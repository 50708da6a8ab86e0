using System;
using System.Collections.Generic;
using OrvexEngine;

// The two categories of owned items (0 riders, 1 boards), their variants,
// counts and selections.
public sealed partial class PlayerSaveData
{
    public enum ItemCategory
    {
        Rider = 0,
        Board = 1,
    }

    public const string DefaultVariantId = "default";
    public static readonly string[] DefaultItemIds = { "rider_default", "board_default" };
    public const string GoalProgressKind = "variant";
    public const string GoalProgressQualifier = "new";

    public string GetSelectedItemId(int category)
    {
        return selectedItemIds[category];
    }

    public void SetSelectedItemId(int category, string id)
    {
        selectedItemIds[category] = id;
    }

    // A stored save may hold fewer category lists than the categories, null
    // lists or records, or fewer selections: what is missing becomes empty,
    // so the defaults fill it and what is there is kept. Null when the save
    // was whole, else what was missing.
    public string RepairItemCategories()
    {
        int categories = DefaultItemIds.Length;
        var missing = new List<string>();
        if (ownedItems == null || ownedItems.Length < categories)
        {
            missing.Add(SaveKeys.OwnedItems + " holds " + (ownedItems == null ? 0 : ownedItems.Length) + " of the " +
                        categories + " categories");
            var lists = new List<OwnedItemRecord>[categories];
            if (ownedItems != null)
                Array.Copy(ownedItems, lists, ownedItems.Length);
            ownedItems = lists;
        }
        int emptyRecords = 0;
        for (int category = 0; category < ownedItems.Length; ++category)
        {
            if (ownedItems[category] == null)
            {
                if (category < categories)
                    missing.Add(SaveKeys.OwnedItems + " has no list of " + (ItemCategory)category);
                ownedItems[category] = new List<OwnedItemRecord>();
            }
            emptyRecords += ownedItems[category].RemoveAll(record => record == null || string.IsNullOrEmpty(record.id));
            foreach (OwnedItemRecord record in ownedItems[category])
                if (record.variants == null)
                    record.variants = new List<string>();
        }
        if (emptyRecords > 0)
            missing.Add(SaveKeys.OwnedItems + " holds " + emptyRecords + " records without an id");
        if (selectedItemIds == null || selectedItemIds.Length < categories)
        {
            missing.Add(SaveKeys.SelectedItemIds + " holds " + (selectedItemIds == null ? 0 : selectedItemIds.Length) +
                        " of the " + categories + " selections");
            var ids = new string[categories];
            if (selectedItemIds != null)
                Array.Copy(selectedItemIds, ids, selectedItemIds.Length);
            selectedItemIds = ids;
        }
        return missing.Count == 0 ? null : string.Join(", ", missing.ToArray());
    }

    // A selection the data tables do not know (nor the owned items) is no
    // rider or board a race can take: the default one is selected instead.
    // Null when the selection stands, else what replaced it.
    public string ReplaceUnknownSelection(int category, IGameDataTables tables)
    {
        string id = selectedItemIds[category];
        string defaultId = DefaultItemIds[category];
        if (id == null || tables == null || FindOwnedItem(category, id) != null || tables.TryGetEntryId(category, id) != null)
            return null;
        selectedItemIds[category] = defaultId;
        return "the selected " + (ItemCategory)category + " " + id + " is no known one; " + defaultId + " is selected";
    }

    public OwnedItemRecord FindOwnedItem(int category, string id)
    {
        foreach (OwnedItemRecord record in ownedItems[category])
            if (string.Equals(record.id, id, StringComparison.Ordinal))
                return record;
        return null;
    }

    public OwnedItemRecord GetSelectedItem(int category)
    {
        return FindOwnedItem(category, selectedItemIds[category]);
    }

    public bool HasItemVariant(int category, string id, string variantId)
    {
        OwnedItemRecord record = FindOwnedItem(category, id);
        return record != null && record.variants.Exists(v => string.Equals(v, variantId, StringComparison.Ordinal));
    }

    public bool HasDefaultVariant(int category, string id)
    {
        return HasItemVariant(category, id, DefaultVariantId);
    }

    public bool HasItemVariantInCategory0(string id, string variantId)
    {
        return HasItemVariant(0, id, variantId);
    }

    public bool IsItemUsable(int category, string id)
    {
        if (HasDefaultVariant(category, id))
            return true;
        OwnedItemRecord record = FindOwnedItem(category, id);
        return record != null && record.count > 0;
    }

    public bool IsSelectedItemUnlocked(int category)
    {
        return IsItemUsable(category, selectedItemIds[category]);
    }

    public int GetSelectedItemCount(int category)
    {
        OwnedItemRecord record = GetSelectedItem(category);
        return record != null ? record.count : 0;
    }

    public int GetItemCountIfUsable(int category, string id)
    {
        if (!IsItemUsable(category, id))
            return 0;
        OwnedItemRecord record = FindOwnedItem(category, id);
        return record != null ? record.count : 0;
    }

    public void AddItemCount(int category, string id, int amount)
    {
        if (amount == 0)
            return;
        OwnedItemRecord record = FindOwnedItem(category, id) ?? CreateOwnedItem(category, id, false);
        if (record != null)
            record.SetCount(record.count + amount);
    }

    public OwnedItemRecord CreateOwnedItem(int category, string id, bool markOwned)
    {
        if (HasDefaultVariant(category, id))
        {
            Debug.LogError("Owned items: " + (ItemCategory)category + " " + id + " is owned already");
            return null;
        }
        IGameDataTables tables = FoundationServices.DataTables;
        string definitionId = tables != null ? tables.TryGetEntryId(category, id) : null;
        if (definitionId == null)
        {
            Debug.LogError("Owned items: no definition of " + id + " in the data tables");
            return null;
        }
        var record = new OwnedItemRecord(definitionId, markOwned);
        ownedItems[category].Add(record);
        return record;
    }

    // Returns the variant that is selected afterwards.
    public string AddItemVariant(int category, string id, string variantId, bool select, bool markOwned, bool announce)
    {
        OwnedItemRecord record = FindOwnedItem(category, id);
        if (record != null)
            record.owned = record.owned || markOwned;
        else
            record = CreateOwnedItem(category, id, markOwned);
        if (record == null)
            return null;
        if (!record.variants.Contains(variantId))
        {
            record.variants.Add(variantId);
            if (announce)
            {
                EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, GoalProgressKind, 1.0f, GoalProgressQualifier);
                EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, GoalProgressKind, 1.0f, string.Empty);
            }
        }
        if (!select && record.selectedVariant != null)
            return record.selectedVariant;
        record.selectedVariant = variantId;
        return variantId;
    }

    public List<OwnedItemRecord> GetOwnedUnlockedItems(int category)
    {
        return ownedItems[category].FindAll(record => record.IsAvailable());
    }

    public List<OwnedItemRecord> GetUsableItems(int category)
    {
        return ownedItems[category].FindAll(record => record.count > 0);
    }

    public void ConsumeSelectedItems()
    {
        for (int category = 0; category < 2; ++category)
        {
            OwnedItemRecord record = GetSelectedItem(category);
            if (record != null && !HasDefaultVariant(category, record.id))
                record.SetCount(record.count - 1);
        }
        SaveManager.Save();
    }
}
