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
