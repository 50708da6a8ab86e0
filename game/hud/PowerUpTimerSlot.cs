using System.Collections.Generic;
using OrvexEngine;

// One HUD slot showing a running timed power-up of the player: its icon and
// a bar shrinking with the time left. A starting power-up goes to the slot
// already showing it, else to the lowest-ordered free slot.
public class PowerUpTimerSlot : BaseBehaviour
{
    // [GameObject racer]
    public const string ArmThirdEvent = "PowerUpTimerArmThird";
    // no payload
    public const string EndingEvent = "PowerUpTimerEnding";
    public const string KeyedTimerKey = RacerController.TimedPowerupAName;
    public const string FixedTimerKey = "TimedEffectB";
    public const string NormalSequence = "normal";
    public const string EndingSequence = "ending";
    public const float EndingSeconds = 1.5f;
    public static readonly string FirstKind = typeof(ShieldEffect).FullName;
    public static readonly string SecondKind = typeof(MagnetEffect).FullName;
    public static readonly string ThirdKind = typeof(AuraEffect).FullName;
    public const string IconA = "timer_shield";
    public const string IconB = "timer_magnet";
    public const string IconC = "timer_aura";
    public const string IconD = "timer_effect";
    public const string IconE = "timer_effect_b";

    public static readonly List<PowerUpTimerSlot> activeSlots = new List<PowerUpTimerSlot>();

    public GameObject slotRoot;
    public ToolkitSprite icon;
    public SlicedSprite timeBar;
    public SequencePlayer sequencePlayer;
    public string powerUpKey;
    public int slotOrder;
    public float minWidth;
    public float maxWidth;
    public float duration;
    public float remaining;
    public bool endingAnnounced;
    public bool thirdKindArmed;
    // The sequence last asked for: asking again every frame would restart it.
    string requestedSequence;

    public override void Start()
    {
        EventBus.AddListener(TimedEffect.EffectStarted, this, OnPowerUpStarted);
        EventBus.AddListener(TimedEffect.EffectEnded, this, OnPowerUpEnded);
        EventBus.AddListener(ArmThirdEvent, this, p => { if (IsPlayer(p)) thirdKindArmed = true; });
        EventBus.AddListener(RacerEvents.TimedEffectStarted, this, OnKeyedTimerStarted);
        EventBus.AddListener(RacerEvents.TimedEffectStopped, this, p => ClearIfPlayerAndKey(p, KeyedTimerKey));
        EventBus.AddListener(RacerEvents.TimedEffectBStarted, this, OnFixedTimerStarted);
        EventBus.AddListener(RacerEvents.TimedEffectBStopped, this, p => ClearIfPlayerAndKey(p, FixedTimerKey));
        SetRootActive(false);
        activeSlots.Add(this);
    }

    public override void OnDestroy()
    {
        activeSlots.Remove(this);
        EventBus.RemoveListenersOf(this);
    }

    static bool IsPlayer(EventPayload payload)
    {
        GameObject racer = payload.Get<GameObject>(0);
        return racer != null && racer.CompareTag(RacerTags.PlayerTag);
    }

    void OnPowerUpStarted(EventPayload payload)
    {
        if (!IsPlayer(payload))
            return;
        string key = payload.Get<string>(1);
        float seconds = payload.Get<float>(2);
        if (key == FirstKind)
            StartTimer(key, IconA, seconds);
        else if (key == SecondKind)
            StartTimer(key, IconB, seconds);
        else if (key == ThirdKind && thirdKindArmed)
        {
            thirdKindArmed = false;
            StartTimer(key, IconC, seconds);
        }
    }

    void OnPowerUpEnded(EventPayload payload)
    {
        if (IsPlayer(payload) && payload.Get<string>(1) == powerUpKey)
            Clear();
    }

    void OnKeyedTimerStarted(EventPayload payload)
    {
        if (IsPlayer(payload))
            StartTimer(payload.Get<string>(1), IconD, payload.Get<float>(2));
    }

    void OnFixedTimerStarted(EventPayload payload)
    {
        if (IsPlayer(payload))
            StartTimer(FixedTimerKey, IconE, payload.Get<float>(1));
    }

    void ClearIfPlayerAndKey(EventPayload payload, string key)
    {
        if (IsPlayer(payload) && powerUpKey == key)
            Clear();
    }

    public void StartTimer(string key, string iconName, float seconds)
    {
        if (!IsChosenSlot(key))
            return;
        powerUpKey = key;
        if (icon != null)
            icon.SetSprite(iconName);
        duration = remaining = seconds;
        SetRootActive(true);
        endingAnnounced = false;
        requestedSequence = null;
    }

    public void Clear()
    {
        powerUpKey = null;
        SetRootActive(false);
    }

    public bool IsChosenSlot(string key)
    {
        foreach (PowerUpTimerSlot slot in activeSlots)
        {
            if (slot.powerUpKey == key)
                return slot.slotOrder == slotOrder;
        }
        bool found = false;
        int best = 0;
        foreach (PowerUpTimerSlot slot in activeSlots)
        {
            bool free = slot.powerUpKey == null || slot.remaining == slot.duration;
            if (free && (!found || slot.slotOrder < best))
            {
                best = slot.slotOrder;
                found = true;
            }
        }
        return found && best == slotOrder;
    }

    public void Update()
    {
        if (slotRoot == null || !slotRoot.activeSelf)
            return;
        // The tutorial's hold stands the race like a pause.
        bool paused = RaceSession.isPausedGlobal || Tutorial.IsTutorialFloatZero();
        if (!paused && remaining > 0f)
        {
            remaining = Mathf.Max(0f, remaining - Time.deltaTime);
            if (timeBar != null && duration > 0f)
                timeBar.SetDimensions(minWidth + (maxWidth - minWidth) * remaining / duration, timeBar.height);
            if (!endingAnnounced && remaining <= EndingSeconds)
            {
                endingAnnounced = true;
                EventBus.Broadcast(EndingEvent);
            }
        }
        bool normal = remaining >= EndingSeconds || paused;
        RequestSequence(normal ? NormalSequence : EndingSequence, normal);
    }

    void RequestSequence(string name, bool restart)
    {
        if (sequencePlayer == null || name == requestedSequence)
            return;
        requestedSequence = name;
        sequencePlayer.PlayByName(name, restart);
    }

    void SetRootActive(bool active)
    {
        if (slotRoot != null)
            slotRoot.SetActive(active);
    }
}
