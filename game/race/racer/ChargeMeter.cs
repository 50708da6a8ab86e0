using System.Collections;
using OrvexEngine;

// A racer's charge: fills while the race runs, can be topped up by race
// events and, once full, released. A release drains it over the release
// duration and is announced; the racer turns it into its boost.
public sealed class ChargeMeter : BaseBehaviour
{
    public const string PlayResumed = "PlayResumed";
    public const string PlayPaused = "PlayPaused";
    public const string RaceFinished = "RaceFinished";
    public const string ChargeMeterDisable = "ChargeMeterDisable";
    public const string ChargeMeterEnable = "ChargeMeterEnable";
    public const string AddSettingsCharge = "AddSettingsCharge";
    public const string GrantCharge = "GrantCharge";
    public const string AddRandomCharge = "AddRandomCharge";
    public const string PlayerChargeRefill = "PlayerChargeRefill";
    public const string ReleaseCharge = "ReleaseCharge";
    public const string RacePrepared = "RacePrepared";
    public const string ChargeFraction = "ChargeFraction";
    public const string ChargeFull = "ChargeFull";
    public const string ChargeNotFull = "ChargeNotFull";
    public const string FullReleaseStarted = "FullReleaseStarted";
    public const string FullReleaseEnded = "FullReleaseEnded";
    public const string ReleaseEnded = "ReleaseEnded";
    public const string ChargeRefilled = "ChargeRefilled";
    // The loadout stats and perk stats the meter reads.
    public const int StartFullStat = 2;
    public const int PlayerCapacityStat = 3;
    public const int ReleaseDurationStat = 5;
    public const int PerkReleaseStat = 3;
    public const int PerkFillStat = 12;
    public const int PerkRefillStat = 14;
    // The saved consumable a player's release uses up, one per release.
    public const string ReleaseConsumableId = "charge_booster";
    // The player's boost is announced as ending this many seconds early.
    public const float BoostEndingLead = 2.0f;

    public ChargeSettings settings;
    public ChargeSettings defaultSettings;
    public float fraction;
    public float charge;
    public float capacity = 100.0f;
    public bool fillingEnabled;
    public bool releasing;
    public float releaseCooldown;
    public float bonusAmount = 20.0f;
    public bool fullAnnounced;

    public bool Releasing
    {
        get { return releasing; }
    }

    public bool IsFull()
    {
        return fraction >= 1f;
    }

    // Called once by the racer when it starts; null takes the default settings.
    public void Setup(ChargeSettings chosen)
    {
        settings = chosen != null ? chosen : defaultSettings;
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(PlayResumed, this, p => fillingEnabled = true);
        EventBus.AddListener(PlayPaused, this, p => fillingEnabled = false);
        EventBus.AddListener(RaceFinished, this, p => fillingEnabled = false);
        EventBus.AddListener(ChargeMeterDisable, this, p => fillingEnabled = false);
        EventBus.AddListener(ChargeMeterEnable, this, p => fillingEnabled = true);
        EventBus.AddListener(AddSettingsCharge, this, OnAddSettingsCharge);
        EventBus.AddListener(GrantCharge, this, OnGrantCharge);
        EventBus.AddListener(AddRandomCharge, this, OnAddRandomCharge);
        EventBus.AddListener(PlayerChargeRefill, this, OnPlayerChargeRefill);
        EventBus.AddListener(RaceEvents.BoostStateChanged, this, OnBoostStateChanged);
        EventBus.AddListener(ReleaseCharge, this, TryRelease);
        EventBus.AddListener(RacePrepared, this, OnRacePrepared);
        releasing = false;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // The tag is read again only when it changed: each read is a new text.
    string ownerTag;
    // The last fraction broadcast and its arguments, shared by the next
    // broadcasts of the same fraction and tag (a payload is read-only).
    object[] fractionArguments;
    float fractionSent;

    string OwnerTag
    {
        get
        {
            if (ownerTag == null || !CompareTag(ownerTag))
                ownerTag = CachedGameObject.tag;
            return ownerTag;
        }
    }

    void BroadcastFraction()
    {
        if (!EventBus.HasListeners(ChargeFraction))
            return;
        string tag = OwnerTag;
        if (fractionArguments == null || !(fractionSent == fraction) || !ReferenceEquals(fractionArguments[1], tag))
        {
            fractionSent = fraction;
            fractionArguments = new object[] { fraction, tag };
        }
        EventBus.Broadcast(ChargeFraction, fractionArguments);
    }

    bool Targets(EventPayload payload)
    {
        return payload.Count > 0 && payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject;
    }

    static int StartCounter
    {
        get { return RaceServices.Flow != null ? RaceServices.Flow.StartCounter : 0; }
    }

    float LoadoutStat(int index)
    {
        var loadout = GetComponent<RacerLoadout>();
        if (loadout == null)
            return 0f;
        return GameDataTables.GetCombinedStat(
            GameDataTables.Instance.GetPair(loadout.firstDefinitionId, loadout.secondDefinitionId), index);
    }

    static float PerkStat(int index)
    {
        return DefinitionRecord.Instance.GetStatValue(index);
    }

    void OnAddSettingsCharge(EventPayload payload)
    {
        if (settings != null && MatchesOwnGameObject(payload))
            AddCharge(settings.settingsBonus);
    }

    void OnGrantCharge(EventPayload payload)
    {
        if (Targets(payload) && StartCounter > 0)
            AddCharge(capacity);
    }

    void OnAddRandomCharge(EventPayload payload)
    {
        if (Targets(payload))
            AddCharge(Random.Range(0.25f * capacity, 0.75f * capacity));
    }

    void OnPlayerChargeRefill(EventPayload payload)
    {
        Component racer = payload.Count > 0 ? payload.Get<Component>(0) : null;
        if (racer != null && racer.CompareTag(RacerTags.PlayerTag) && CompareTag(RacerTags.PlayerTag))
            StartCoroutine(RefillAfterRelease(false));
    }

    void OnBoostStateChanged(EventPayload payload)
    {
        if (payload.Count < 2 || !payload.Is<bool>(1))
            return;
        // The racer comes as its object or as one of its components.
        GameObject racer = payload.Is<GameObject>(0) ? payload.Get<GameObject>(0)
                         : payload.Is<Component>(0) ? payload.Get<Component>(0).gameObject : null;
        GameObject player = RaceServices.Session != null ? RaceServices.Session.PlayerObject : null;
        if (racer == null || racer != player || !racer.CompareTag(RacerTags.PlayerTag) ||
            !CompareTag(RacerTags.PlayerTag) || !payload.Get<bool>(1))
            return;
        if (PerkStat(PerkRefillStat) > 0f && StartCounter > 0)
            StartCoroutine(RefillAfterRelease(true));
    }

    void OnRacePrepared(EventPayload payload)
    {
        charge = LoadoutStat(StartFullStat) > 0f ? capacity : 0f;
        fraction = Mathf.Clamp01(charge / capacity);
    }

    public void AddCharge(float amount)
    {
        if (fillingEnabled)
            AddChargeAlways(amount);
    }

    public void AddChargeAlways(float amount)
    {
        charge = Mathf.Clamp(charge + amount, 0f, capacity);
        fraction = charge / capacity;
    }

    public void Update()
    {
        BroadcastFraction();
        IRaceFlow flow = RaceServices.Flow;
        if (settings == null || !fillingEnabled || flow == null || !flow.RaceRunning || RaceServices.IsPaused)
            return;
        if (charge < capacity)
        {
            FillTick();
            if (fullAnnounced)
            {
                fullAnnounced = false;
                EventBus.Broadcast(ChargeNotFull, 0.0f, OwnerTag);
            }
        }
        else if (!fullAnnounced)
        {
            fullAnnounced = true;
            EventBus.Broadcast(ChargeFull, 0.0f, OwnerTag);
        }
        releaseCooldown -= Time.deltaTime;
    }

    void FillTick()
    {
        if (!fillingEnabled || StartCounter <= 0)
            return;
        float multiplier = 1f;
        if (CompareTag(RacerTags.OpponentTag))
        {
            int difficulty = RaceServices.Flow != null ? RaceServices.Flow.DifficultyIndex : 0;
            UpgradeTuningTable table = UpgradeTuningTable.Instance;
            multiplier = table != null ? table.OpponentFillRate(difficulty) : UpgradeTuningTable.DefaultFillRate;
        }
        else
        {
            capacity = LoadoutStat(PlayerCapacityStat);
        }
        AddCharge(multiplier * (1f + PerkStat(PerkFillStat)) * Time.deltaTime);
    }

    public bool CanRelease()
    {
        return !releasing && fraction >= 1f && releaseCooldown <= 0f && charge > 0f;
    }

    public float GetReleaseDuration()
    {
        return LoadoutStat(ReleaseDurationStat);
    }

    void TryRelease(EventPayload payload)
    {
        if (!MatchesOwnGameObject(payload) || !CanRelease())
            return;
        releasing = true;
        ++RaceState.chargeReleases;
        // Only the player's own release spends the player's saved item.
        if (CompareTag(RacerTags.PlayerTag))
        {
            var items = new CountedItemTable(SaveManager.Data.countedEntries);
            if (items.GetCount(ReleaseConsumableId) > 0)
                items.Decrement(ReleaseConsumableId);
        }
        StartCoroutine(Release());
    }

    IEnumerator Release()
    {
        float duration = (GetReleaseDuration() + PerkStat(PerkReleaseStat)) * 1.0f;
        GameObject self = CachedGameObject;
        EventBus.Broadcast(FullReleaseStarted, self);
        fillingEnabled = false;
        float drainRate = charge / duration;
        releasing = true;
        bool endingSent = false;
        while (charge > 0f)
        {
            if (!RaceServices.TimersStand)
            {
                duration -= Time.deltaTime;
                fraction = charge / capacity;
                // A release of no duration empties at once; the meter never drops below empty.
                charge = drainRate < float.PositiveInfinity ? Mathf.Max(0f, charge - drainRate * Time.deltaTime) : 0f;
                if (CompareTag(RacerTags.PlayerTag) && duration <= BoostEndingLead && !endingSent)
                {
                    endingSent = true;
                    EventBus.Broadcast(RaceEvents.BoostEnding, self);
                }
            }
            yield return new WaitForEndOfFrame();
        }
        releasing = false;
        EventBus.Broadcast(FullReleaseEnded, self, OwnerTag);
        EventBus.Broadcast(ReleaseEnded, self, OwnerTag);
        yield return new WaitForSeconds(settings != null ? settings.postReleaseDelay : 0f);
        EventBus.Broadcast(ChargeFull, 0.0f, OwnerTag);
        fillingEnabled = true;
        releaseCooldown = 0f;
        releasing = false;
    }

    IEnumerator RefillAfterRelease(bool announce)
    {
        while (releasing)
            yield return new WaitForFixedUpdate();
        charge = capacity;
        fraction = 1.0f;
        if (announce)
            EventBus.Broadcast(ChargeRefilled);
    }
}
