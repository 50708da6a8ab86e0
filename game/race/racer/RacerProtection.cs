using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// What keeps a racer safe and what hurts it: the invulnerability timers with
// their blinking, the aura, shield and magnet, the timed power-ups, the
// pick-ups, health with shield points and power-up charges, the knock-out
// and slow motion.
public partial class RacerController
{
    public const int InvulnerabilityKinds = 7;
    public const int FiringProtection = 0;
    public const int PickupProtection = 1;
    public const int AuraProtection = 2;
    public const int BrokenShieldProtection = 3;
    public const int HitProtection = 4;
    public const float BlinkInterval = 0.04f;
    public const string DamageReason = "damage";
    public const string HealReason = "heal";
    public const string PlacedFinishReason = "placed";
    public const string ChargeEffectName = "PowerupCharge";
    public const string TimedPowerupAName = "TimedPowerupA";
    public const string TimedPowerupARoutineName = "TimedPowerupARoutine";
    public const string TimedPowerupBRoutineName = "TimedPowerupBRoutine";
    public const string KnockOutRoutineName = "KnockOutRoutine";
    public const string SuperAuraRoutineName = "SuperAuraRoutine";
    public const string FollowUpRoutineName = "SuperAuraFollowUp";
    // The saved item whose count picks the super aura's seconds.
    public const string SuperAuraItemId = "super_aura";
    public const int SuperAuraList = 2;
    public const int SuperAuraDefinitionStat = 5;
    // Effect request kinds of the racer's visuals.
    public const int AuraEffectKind = 2;
    public const int TimedBEffectKind = 15;
    public const int FireEffectKind = 16;
    public const int HurtEffectKind = 18;
    public const int PartialReleaseEffectKind = 19;
    public const int ChargeEffectKind = 20;
    // The data-table stats of the effects' durations: combined, then the
    // current definition's.
    public const int ShieldStat = 6, ShieldDefinitionStat = 4;
    public const int MagnetStat = 7, MagnetDefinitionStat = 2;
    public const int TimedAStat = 8, TimedADefinitionStat = 7;
    public const int TimedBStat = 9, TimedBDefinitionStat = 9;
    public const int CounterBDefinitionStat = 1;
    // The player data's statistic that counts saved pick-ups.
    public const string PickupTotalKey = "pickup_total";

    // The pick-up names the racer grants, in table order.
    public static readonly string[] PickupNames =
    {
        "pickup_a", "magnet", "shield", "timed_a", "timed_b", "pickup_b", "charge", "pickup_c", "pickup_saved",
        "announce",
    };

    public InvulnerabilityPair[] invulnerability = new InvulnerabilityPair[InvulnerabilityKinds];
    public bool blinking;
    public bool slowMotion;
    public float slowMotionFactor = 4.0f;
    public bool collisionsEnabled = true;
    public float timedPowerupLeft;
    List<GameObject> modelParts;
    List<GameObject> extraParts;

    void RegisterProtectionListeners()
    {
        EventBus.AddListener(ChargeMeter.FullReleaseStarted, this, OnFullReleaseStarted);
        EventBus.AddListener(RacerEvents.PartialReleaseStarted, this, OnPartialReleaseStarted);
        EventBus.AddListener(ChargeMeter.ReleaseEnded, this, OnReleaseEnded);
        EventBus.AddListener(ChargeMeter.FullReleaseEnded, this, OnFullReleaseEnded);
        EventBus.AddListener(ShieldEffect.ShieldBroken, this, OnShieldBroken);
        EventBus.AddListener(RacerEvents.UseAbility, this, OnUseAbility);
        EventBus.AddListener(RacerEvents.RacerKnockedOut, this, OnRacerKnockedOut);
    }

    bool Targets(EventPayload payload)
    {
        return payload.Count > 0 && payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject;
    }

    static bool EffectRunning(MonoBehaviour effect)
    {
        var running = effect as IRacerEffect;
        return running != null && running.IsRunning;
    }

    ChargeMeter Meter
    {
        get { return GetComponent<ChargeMeter>(); }
    }

    bool MeterActive
    {
        get
        {
            ChargeMeter meter = Meter;
            return meter != null && meter.Releasing;
        }
    }

    public bool HasActiveInvulnerability()
    {
        foreach (InvulnerabilityPair pair in invulnerability)
            if (pair.remaining > 0f)
                return true;
        return false;
    }

    public bool IsProtected()
    {
        return EffectRunning(shieldEffect) || MeterActive || magnetActive || auraActive || boosting || hitShield ||
               HasActiveInvulnerability();
    }

    static float ProtectionSeconds(int kind)
    {
        return RaceServices.Flow != null ? RaceServices.Flow.ProtectionSeconds(kind) : 0f;
    }

    // A running kind is only extended; otherwise its timer starts.
    public void StartInvulnerability(int kind, float seconds)
    {
        if (seconds <= 0f)
            return;
        if (kind < 0 || kind >= InvulnerabilityKinds)
            throw new System.IndexOutOfRangeException("invulnerability kind " + kind);
        bool running = invulnerability[kind].remaining > 0f;
        invulnerability[kind].remaining = seconds;
        if (!running)
            StartCoroutine(InvulnerabilityRoutine(kind));
    }

    IEnumerator InvulnerabilityRoutine(int kind)
    {
        StartCoroutine(BlinkRoutine());
        while (invulnerability[kind].remaining > 0f)
        {
            yield return new WaitForFixedUpdate();
            invulnerability[kind].remaining -= Time.fixedDeltaTime;
        }
    }

    IEnumerator BlinkRoutine()
    {
        ILaneFollower lane = Follower;
        if (lane != null && lane.Stopped)
            yield break;
        blinking = true;
        if (modelParts == null)
            modelParts = PartsOf<ModelPart>();
        Debug.Log("RacerController: " + name + " blinks its " + modelParts.Count + " model parts, frame " +
                  Time.frameCount);
        bool visible = false;
        while (IsProtected() && !EffectRunning(shieldEffect) && !magnetActive && !auraActive && !MeterActive &&
               !boosting && !hitShield)
        {
            SetModelPartsVisible(visible);
            visible = !visible;
            yield return new WaitForSeconds(BlinkInterval);
        }
        SetModelPartsVisible(true);
        Debug.Log("RacerController: " + name + " shown again, frame " + Time.frameCount);
        if (!magnetActive && !hitShield)
            blinking = false;
        yield return null;
    }

    public void SetModelPartsVisible(bool visible)
    {
        if (modelParts == null)
            modelParts = PartsOf<ModelPart>();
        SetPartsActive(modelParts, visible);
    }

    public void SetExtraPartsVisible(bool visible)
    {
        if (extraParts == null)
            extraParts = PartsOf<ExtraModelPart>();
        SetPartsActive(extraParts, visible);
    }

    List<GameObject> PartsOf<T>() where T : Component
    {
        return new List<T>(GetComponentsInChildren<T>(true)).ConvertAll(part => part.gameObject);
    }

    static void SetPartsActive(List<GameObject> parts, bool visible)
    {
        foreach (GameObject part in parts)
            if (part != null)
                part.SetActive(visible);
    }

    public void ReportPartsVisible(bool visible)
    {
        EventBus.Broadcast(RacerEvents.PartsVisibilityChanged, CachedGameObject, visible);
    }

    public void TakeDamage(int amount, GameObject source)
    {
        if (stats == null)
            return;
        // A knocked-out racer still touching what stopped it is not knocked
        // out again: one knock-out, one death. A continue restores its health.
        if (stats.IsKnockedOut())
            return;
        GameObject self = CachedGameObject;
        if (stats.statusC > 0 || stats.statusA > 0)
        {
            bool secondPays = stats.statusC <= 0 || (stats.statusA > 0 && stats.statusD >= stats.statusB);
            if (!stats.flagA && secondPays)
            {
                stats.statusA -= amount;
                if (stats.statusA == 0)
                {
                    EventBus.Broadcast(RacerEvents.PowerupChargeEmpty, self);
                    EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(ChargeEffectKind, false, self, false));
                    EventBus.Broadcast(TimedEffect.EffectEnded, self, ChargeEffectName);
                }
            }
            return;
        }
        if (stats.statusF > 0)
        {
            int absorbed = System.Math.Min(stats.statusF, amount);
            stats.statusF -= absorbed;
            amount -= absorbed;
            SaveManager.Save();
        }
        stats.health -= amount;
        EventBus.Broadcast(RacerEvents.HealthChanged, self, DamageReason);
        EventBus.Broadcast(ProgressEvents.RacerDamaged, self, amount);
        if (stats.health < 0)
        {
            EventBus.Broadcast(RacerEvents.RacerDied, self);
            EventBus.Broadcast(RacerEvents.RacerKnockedOut, self, DamageReason);
            EventBus.Broadcast(ProgressEvents.RunSummary, self, DamageReason);
            if (source != null)
            {
                Vector3 behind = source.transform.position - source.transform.forward * 2f;
                Vector3 own = CachedTransform.position;
                CachedTransform.position = new Vector3(own.x, own.y, behind.z);
            }
        }
        else
        {
            EventBus.Broadcast(RacerEvents.RacerHurt, self);
            EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(HurtEffectKind, false, self, false));
            StartInvulnerability(HitProtection, ProtectionSeconds(HitProtection));
        }
        animationDriver.PlayHurt(stats.health >= 0);
    }

    public void Heal(int amount)
    {
        var loadout = GetComponent<RacerLoadout>();
        if (loadout != null)
            loadout.health = System.Math.Min(loadout.maxHealth, loadout.health + amount);
        EventBus.Broadcast(RacerEvents.HealthChanged, CachedGameObject, HealReason);
    }

    public void ActivateAura()
    {
        auraActive = true;
        var aura = auraEffect as IRacerEffect;
        if (aura != null)
            aura.Activate();
        Mirror(AuraOnMessage);
    }

    public void DeactivateAura()
    {
        auraActive = false;
        var aura = auraEffect as TimedEffect;
        if (aura != null)
            aura.isRunning = false;
        var effect = auraEffect as IRacerEffect;
        if (effect != null)
            effect.Deactivate();
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(AuraEffectKind, false, CachedGameObject, true));
        StartInvulnerability(AuraProtection, ProtectionSeconds(AuraProtection));
        Mirror(AuraOffMessage);
    }

    public void RefreshAura()
    {
        var aura = auraEffect as IRacerEffect;
        if (aura != null)
            aura.Activate();
    }

    static float DefinitionStat(int index)
    {
        return DefinitionRecord.Instance.GetStatValue(index);
    }

    // The shared record holds the player's perks and shop upgrades: a
    // computer racer's power-ups run on its own data-table stats alone.
    float PlayerDefinitionStat(int index)
    {
        return IsPlayer ? DefinitionStat(index) : 0f;
    }

    float CombinedStat(int index)
    {
        if (stats == null)
            return 0f;
        return GameDataTables.GetCombinedStat(
            GameDataTables.Instance.GetPair(stats.firstDefinitionId, stats.secondDefinitionId), index);
    }

    public void ActivateShield()
    {
        var shield = shieldEffect as TimedEffect;
        if (shield == null)
            return;
        shield.isRunning = true;
        shield.Activate(CombinedStat(ShieldStat) + PlayerDefinitionStat(ShieldDefinitionStat));
        EventBus.Broadcast(RacerEvents.ShieldActivated, CachedGameObject);
    }

    public void ActivateMagnet()
    {
        EventBus.Broadcast(RacerEvents.MagnetActivated, CachedGameObject);
        var magnet = magnetEffect as TimedEffect;
        if (magnet == null)
            return;
        magnet.isRunning = true;
        EventBus.Broadcast(MagnetEffect.MagnetDeclaredEventB);
        magnet.Activate(CombinedStat(MagnetStat) + PlayerDefinitionStat(MagnetDefinitionStat));
    }

    public void ActivateShieldFor(float seconds)
    {
        var shield = shieldEffect as TimedEffect;
        if (shield != null)
            shield.Activate(seconds);
        if (MultiplayerState.Mode != MultiplayerMode.None)
        {
            Mirror(ShieldOnMessage, seconds);
            StartCoroutine(MirrorShieldOff(seconds));
        }
    }

    IEnumerator MirrorShieldOff(float seconds)
    {
        yield return new WaitForSeconds(seconds);
        Mirror(ShieldOffMessage);
    }

    public void DeactivateShield()
    {
        var shield = shieldEffect as IRacerEffect;
        if (shield != null)
            shield.Deactivate();
    }

    public void DeactivateEffects()
    {
        if (EffectRunning(auraEffect))
            DeactivateAura();
        if (EffectRunning(shieldEffect))
            DeactivateShield();
    }

    void OnFullReleaseStarted(EventPayload payload)
    {
        ILaneFollower lane = Follower;
        if (lane == null || !lane.Ready || finished || !Targets(payload))
            return;
        hitShield = true;
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(AuraEffectKind, true, CachedGameObject, true));
        ActivateAura();
    }

    void OnPartialReleaseStarted(EventPayload payload)
    {
        if (!Targets(payload))
            return;
        EventBus.Broadcast(EffectRequest.RequestedEvent,
                           new EffectRequest(PartialReleaseEffectKind, true, CachedGameObject, true));
        ActivateAura();
    }

    void OnReleaseEnded(EventPayload payload)
    {
        if (Targets(payload))
            DeactivateAura();
    }

    void OnFullReleaseEnded(EventPayload payload)
    {
        if (!Targets(payload) || !CachedGameObject.activeInHierarchy)
            return;
        hitShield = false;
        if (MeterActive || carried)
            return;
        DeactivateAura();
        if (!EffectRunning(shieldEffect))
            StartInvulnerability(AuraProtection, ProtectionSeconds(AuraProtection));
    }

    public void EndAura()
    {
        OnFullReleaseEnded(new EventPayload(new object[] { CachedGameObject }));
    }

    void OnShieldBroken(EventPayload payload)
    {
        if (!Targets(payload) || !CachedGameObject.activeInHierarchy)
            return;
        if (stats != null)
            stats.statusC = 0;
        StartInvulnerability(BrokenShieldProtection, ProtectionSeconds(BrokenShieldProtection));
    }

    public void StartTimedPowerupA()
    {
        StopCoroutine(TimedPowerupARoutineName);
        StartCoroutine(TimedPowerupARoutineName);
    }

    public void StartTimedPowerupB()
    {
        StopCoroutine(TimedPowerupBRoutineName);
        StartCoroutine(TimedPowerupBRoutineName);
    }

    IEnumerator TimedPowerupARoutine()
    {
        GameObject self = CachedGameObject;
        EventBus.Broadcast(RacerEvents.TimedPowerupAStarted, self);
        timedPowerupLeft = CombinedStat(TimedAStat) + DefinitionStat(TimedADefinitionStat);
        EventBus.Broadcast(RacerEvents.TimedEffectStarted, self, TimedPowerupAName, timedPowerupLeft);
        // At least one frame even for no time, so the display sees the timer.
        while (timedPowerupLeft >= 0f)
        {
            if (!RaceServices.TimersStand)
                timedPowerupLeft -= Time.deltaTime;
            yield return null;
        }
        EventBus.Broadcast(RacerEvents.TimedEffectStopped, self);
    }

    IEnumerator TimedPowerupBRoutine()
    {
        GameObject self = CachedGameObject;
        EventBus.Broadcast(RacerEvents.TimedPowerupBStarted, self);
        float left = CombinedStat(TimedBStat) + DefinitionStat(TimedBDefinitionStat);
        EventBus.Broadcast(RacerEvents.TimedEffectBStarted, self, left);
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(TimedBEffectKind, true, self, false));
        while (left >= 0f)
        {
            if (!RaceServices.TimersStand)
                left -= Time.deltaTime;
            yield return null;
        }
        EventBus.Broadcast(RacerEvents.TimedEffectBStopped, self);
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(TimedBEffectKind, false, self, false));
    }

    // The contact callback of a pick-up.
    public void OnPickupContact(Collider other)
    {
        if (other == null)
            return;
        EventBus.Broadcast(RacerEvents.PickupCollected, CachedGameObject, other.name);
        StartCoroutine(PickupRoutine(other.name));
        StartInvulnerability(PickupProtection, ProtectionSeconds(PickupProtection));
    }

    public void GrantPickup(string pickupName)
    {
        StartCoroutine(PickupRoutine(pickupName));
    }

    IEnumerator PickupRoutine(string pickupName)
    {
        GameObject self = CachedGameObject;
        switch (System.Array.IndexOf(PickupNames, pickupName) + 1)
        {
            case 1:
                EventBus.Broadcast(RacerEvents.PickupEventA, self);
                break;
            case 2:
                ActivateMagnet();
                break;
            case 3:
                ActivateShield();
                break;
            case 4:
                if (IsPlayer)
                    StartTimedPowerupA();
                break;
            case 5:
                if (IsPlayer)
                    StartTimedPowerupB();
                break;
            case 6:
                EventBus.Broadcast(RacerEvents.PickupEventB, self);
                if (IsPlayer)
                {
                    PlayerSaveData data = SaveManager.Data;
                    data.SetCounterB(data.counterB + (int)DefinitionStat(CounterBDefinitionStat) + 1);
                }
                break;
            case 7:
                if (stats != null)
                    stats.stat2 += 1;
                GameObject player = RaceServices.Session != null ? RaceServices.Session.PlayerObject : null;
                EventBus.Broadcast(ChargeMeter.GrantCharge, player);
                EventBus.Broadcast(RacerEvents.PickupCounted, this);
                EventBus.Broadcast(ChargeMeter.PlayerChargeRefill, this);
                break;
            case 8:
                EventBus.Broadcast(RacerEvents.PickupEventC, self);
                break;
            case 9:
                if (IsPlayer)
                {
                    Dictionary<string, float> statistics = SaveManager.Data.statistics;
                    float total;
                    statistics.TryGetValue(PickupTotalKey, out total);
                    statistics[PickupTotalKey] = total + 1f;
                    SaveManager.Save();
                    EventBus.Broadcast(RacerEvents.PickupSaved, self);
                }
                break;
            case 10:
                EventBus.Broadcast(RacerEvents.RacerAnnounced, this);
                break;
        }
        yield return null;
    }

    void OnUseAbility(EventPayload payload)
    {
        ILaneFollower lane = Follower;
        if (!Targets(payload) || !CachedGameObject.activeInHierarchy || lane == null || !lane.Ready || finished)
            return;
        StartInvulnerability(FiringProtection, ProtectionSeconds(FiringProtection));
        FireLoadedPowerup();
    }

    public void FireLoadedPowerup()
    {
        GameObject self = CachedGameObject;
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(FireEffectKind, true, self, false));
        var launcher = GetComponent<PowerupLauncher>();
        if (launcher != null)
            launcher.Fire(this);
        EventBus.Broadcast(RacerEvents.PowerupFired, self);
    }

    void OnRacerKnockedOut(EventPayload payload)
    {
        if (payload.Count < 2 || !payload.Is<GameObject>(0))
            return;
        GameObject target = payload.Get<GameObject>(0);
        string reason = payload.Is<string>(1) ? payload.Get<string>(1) : null;
        if (target == CachedGameObject)
        {
            if (reason == DamageReason)
                KnockOut();
            else if (reason == PlacedFinishReason && collisionsEnabled)
            {
                if (RaceServices.Flow != null && RaceServices.Flow.RaceMode == FinishLine.StagedRaceMode)
                    StartCoroutine(DelayedKnockOut());
                holdFlag = false;
                animationDriver.PlayPlacedPose();
            }
            if (CompareTag(RacerTags.OpponentTag))
            {
                KnockOut();
                Destroy(CachedGameObject);
            }
            return;
        }
        if (reason == DamageReason && target != null && target.CompareTag(RacerTags.PlayerTag))
        {
            ILaneFollower lane = Follower;
            if (lane != null)
                lane.SetSpeed(0f, true);
        }
    }

    IEnumerator DelayedKnockOut()
    {
        yield return new WaitForSeconds(2.0f);
        StartCoroutine(KnockOutRoutineName);
    }

    public void KnockOut()
    {
        GameObject self = CachedGameObject;
        if (IsPlayer)
            EventBus.Broadcast(RacerEvents.PlayerKnockOutCue, 0.5f);
        ILaneFollower lane = Follower;
        if (lane != null)
        {
            lane.SetSpeed(0f, true);
            if (ZoneTracker != null)
                ZoneTracker.ResetRide();
            lane.Move(Vector3.zero, Vector3.zero, OnFollowerMoved);
        }
        StartCoroutine(KnockOutRoutineName);
        holdFlag = false;
        if (RaceServices.Flow != null)
            RaceServices.Flow.OnRacerKnockedOut(self);
    }

    // A knocked-out racer's steering switches off once the race runs.
    IEnumerator KnockOutRoutine()
    {
        yield return null;
        while (RaceServices.IsPaused)
            yield return null;
        GameObject self = CachedGameObject;
        EventBus.Broadcast(EventDrivenBehaviour.OwnerInputEnabledEvent, self, false);
        if (IsPlayer)
            EventBus.Broadcast(RacerInputDisabled, self);
        Mirror(InputDisabledMessage);
        EventBus.Broadcast(ChargeMeter.AddSettingsCharge, self);
    }

    // Started by name: the aura and the magnet together for a time that grows
    // with the player's super-aura item.
    IEnumerator SuperAuraRoutine()
    {
        ILaneFollower lane = Follower;
        if (lane == null || !lane.Ready || finished)
            yield break;
        auraActive = true;
        magnetActive = true;
        List<float> seconds = KeyedListRegistry.Instance.GetList(SuperAuraList);
        int owned = new CountedItemTable(SaveManager.Data.countedEntries).GetCount(SuperAuraItemId);
        float duration = (seconds != null && owned >= 0 && owned < seconds.Count ? seconds[owned] : 0f) +
                         DefinitionStat(SuperAuraDefinitionStat);
        var aura = auraEffect as TimedEffect;
        if (aura != null)
            aura.Activate(duration);
        float left = duration;
        while (left >= 0f)
        {
            if (!RaceServices.TimersStand)
                left -= Time.deltaTime;
            yield return null;
        }
        magnetActive = false;
        if (hitShield)
            yield break;
        DeactivateAura();
        EventBus.Broadcast(RacerEvents.SuperAuraEnded, CachedGameObject);
        StartCoroutine(FollowUpRoutineName);
    }

    public void StartSuperAura()
    {
        StopCoroutine(SuperAuraRoutineName);
        StartCoroutine(SuperAuraRoutineName);
    }

    // After the super aura: the racer stays protected for the aura's time.
    IEnumerator SuperAuraFollowUp()
    {
        StartInvulnerability(AuraProtection, ProtectionSeconds(AuraProtection));
        yield break;
    }

    public void EnterSlowMotion()
    {
        if (slowMotion)
            return;
        slowMotion = true;
        Time.fixedDeltaTime = Time.fixedDeltaTime / slowMotionFactor;
        Time.timeScale = Time.timeScale / slowMotionFactor;
    }

    public void ExitSlowMotion()
    {
        if (!slowMotion)
            return;
        slowMotion = false;
        Time.timeScale = Time.timeScale * slowMotionFactor;
        Time.fixedDeltaTime = Time.fixedDeltaTime * slowMotionFactor;
    }
}
