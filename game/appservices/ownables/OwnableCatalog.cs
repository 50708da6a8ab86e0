using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The table of things handed to the player as a whole (reward bundles,
// gifts, packs, level rewards), by id. Ownership is the entry's id in the
// save's owned list. One lazily made instance for the process; it grants the
// configured gift entry once when the gift event fires. Grants are in
// OwnableCatalogGrants.cs.
public sealed partial class OwnableCatalog
{
    public const string GiftTriggerEvent = "OwnableGiftTrigger";
    public const string GiftShownEvent = "OwnableGiftShown";
    public const string ItemUnlockedEvent = "OwnableItemUnlocked";
    public const string VariantUnlockedEvent = "OwnableVariantUnlocked";
    public const string DefaultEntryKey = "ownable_default_entry";
    public const string GiftEntryKey = "ownable_gift_entry";
    public const string GiftTitleKey = "gift_title";
    public const int GiftChannel = 0;

    // The economy's wallet and the data tables' upgrade levels; without them
    // the grants that need them fail.
    public static ICurrencyWallet Wallet;
    public static IUpgradeLevels Upgrades;
    // Shows the gift popup (entries, title); none: only the event is broadcast.
    public static Action<List<OwnableEntry>, string> GiftPopup;

    static OwnableCatalog instance;
    static OwnableEntry defaultEntry;

    readonly Dictionary<string, OwnableEntry> entries = new Dictionary<string, OwnableEntry>(StringComparer.Ordinal);

    OwnableCatalog()
    {
        EventBus.AddListener(GiftTriggerEvent, this, HandleGiftEvent);
    }

    ~OwnableCatalog()
    {
        EventBus.RemoveListenersOf(this);
    }

    public static OwnableCatalog Instance
    {
        get
        {
            if (instance == null)
                instance = new OwnableCatalog();
            return instance;
        }
    }

    // A failed look-up is tried again next time.
    public static OwnableEntry DefaultEntry
    {
        get
        {
            if (defaultEntry == null)
                defaultEntry = Instance.TryGetEntry(GameConfig.GetString(DefaultEntryKey));
            return defaultEntry;
        }
    }

    // True when the id was taken already (the first entry stays).
    public bool Register(OwnableEntry entry)
    {
        if (entries.ContainsKey(entry.Id))
            return true;
        entries.Add(entry.Id, entry);
        return false;
    }

    public OwnableEntry TryGetEntry(string id)
    {
        OwnableEntry entry;
        return id != null && entries.TryGetValue(id, out entry) ? entry : null;
    }

    public bool IsOwned(OwnableEntry entry)
    {
        return entry != null && SaveManager.Data.OwnedEntryIds.Contains(entry.Id);
    }

    // The source's components applied again from a copy, ownership recorded
    // under the default entry's id; false without a configured default entry.
    public bool GrantAsDefault(OwnableEntry source, out OwnableEntry copy)
    {
        copy = new OwnableEntry(source);
        OwnableEntry fallback = DefaultEntry;
        if (fallback == null)
        {
            Debug.LogError("OwnableCatalog: no default entry is configured under " + DefaultEntryKey);
            return false;
        }
        copy.Id = fallback.Id;
        return Grant(copy, false);
    }

    public void HandleGiftEvent(EventPayload payload)
    {
        OwnableEntry entry = TryGetEntry(GameConfig.GetString(GiftEntryKey));
        if (entry == null || IsOwned(entry))
            return;
        Grant(entry, false);
        CoroutineScheduler.Instance.Enqueue(ShowGiftRoutine(entry), GiftChannel);
    }

    public IEnumerator ShowGiftRoutine(OwnableEntry entry)
    {
        yield return new WaitForSeconds(0.2f);
        var granted = new List<OwnableEntry> { entry };
        string title = LocalizationStringTable.Instance.GetString(GiftTitleKey);
        if (GiftPopup != null)
            GiftPopup(granted, title);
        EventBus.Broadcast(GiftShownEvent);
    }

    // A fresh process's state (tests).
    public static void Reset()
    {
        if (instance != null)
            EventBus.RemoveListenersOf(instance);
        instance = null;
        defaultEntry = null;
    }
}
