using OrvexEngine;

// The race scene's holder of the shared stats record of the selected rider:
// from its start the record's base values follow the save and are recomputed
// whenever what they come from changes (the selected rider or item, an
// unlocked rider, variant or item, a bought unit, a save reloaded from the
// cloud), the timed award counts race time for the life of the object, and
// each hit of the player's racer pays the record's hit bonus.
public sealed class DefinitionRecordHost : BaseBehaviour
{
    // Broadcast by a racer controller with its racer's game object first.
    public const string RacerHitEvent = RacerController.RacerCrashed;
    public const string RiderSelectedEvent = RaceBriefingPanel.RiderSelectedEvent;
    public const string ItemSelectedEvent = RaceBriefingPanel.ItemSelectedEvent;
    public const string VariantUnlockedEvent = OwnableCatalog.VariantUnlockedEvent;
    public const string ItemUnlockedEvent = OwnableCatalog.ItemUnlockedEvent;
    public const string UnitsChangedEvent = ShopPurchasableManager.UnitsChangedEvent;
    public const string SaveReloadedEvent = ConflictHandler.DataReloadedEvent;

    // The events after which the record is rebuilt from the save.
    public static readonly string[] RecomputeEvents =
    {
        RiderSelectedEvent, ItemSelectedEvent, VariantUnlockedEvent, ItemUnlockedEvent, UnitsChangedEvent, SaveReloadedEvent,
    };

    public override void Start()
    {
        base.Start();
        DefinitionRecord record = DefinitionRecord.Instance;
        record.recordId = SelectedRiderId();
        EventBus.AddListener(RacerHitEvent, this, OnRacerHit);
        foreach (string name in RecomputeEvents)
            EventBus.AddListener(name, this, OnSelectionChanged);
        // The enabled flags are all set when the record is made, so the first
        // recomputation already counts every perk.
        StartCoroutine(record.WaitForSaveData());
        StartCoroutine(record.RunTimedBonus());
        if (string.IsNullOrEmpty(record.recordId))
            Debug.Log("DefinitionRecord: started with no rider selected");
        else
            Debug.Log("DefinitionRecord: " + record.recordId + " started");
    }

    static string SelectedRiderId()
    {
        PlayerSaveData data = SaveManager.Data;
        return data != null ? data.GetSelectedItemId(0) ?? string.Empty : string.Empty;
    }

    // What the active perks come from has changed: the record follows.
    void OnSelectionChanged(EventPayload payload)
    {
        DefinitionRecord record = DefinitionRecord.Instance;
        record.recordId = SelectedRiderId();
        if (SaveManager.IsLoaded)
            record.RecomputeStats();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnRacerHit(EventPayload payload)
    {
        GameObject racer = payload.Count > 0 && payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
        if (racer != null && racer == RaceSession.PlayerObject)
            StartCoroutine(DefinitionRecord.Instance.GrantStatBonus());
    }
}
