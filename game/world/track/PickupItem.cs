using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A pick-up of the track, coins included: a racer touching it starts a
// short collect routine (visuals and colliders off, the collect effect at
// the racer for a second), after which the item goes back to its pool or is
// destroyed. It also swaps a coin's look when the race asks for the
// alternative one.
public sealed class PickupItem : BaseBehaviour
{
    public static readonly string TimerCueEvent;
    public static readonly string AmountCreditedEvent;
    public static readonly string PickupEventAEvent;
    public static readonly string PickupEventCEvent;
    public static readonly string PickupEventBEvent;
    public static readonly string MissionPanelEvent;
    public static readonly string SpareEventA;
    public static readonly string SpareEventB;
    public const float CollectSeconds = 1.0f;
    static readonly Vector3 EffectAtCollector = new Vector3(0f, 1f, -1f);

    public ParticleSystem collectEffect;
    public Action<GameObject> releaseCallback;
    public GameObject normalVisual;
    public GameObject alternativeVisual;
    public List<GameObject> visuals = new List<GameObject>();
    public List<Collider> colliders = new List<Collider>();
    public bool resetPending;
    public bool firstFrame = true;
    public bool collected;

    static PickupItem()
    {
        TimerCueEvent = RaceEvents.TimerCue;
        AmountCreditedEvent = RaceEvents.AmountCredited;
        PickupEventAEvent = RacerEvents.PickupEventA;
        PickupEventCEvent = RacerEvents.PickupEventC;
        PickupEventBEvent = RacerEvents.PickupEventB;
        MissionPanelEvent = "PickupMissionPanel";
        SpareEventA = "PickupSpareA";
        SpareEventB = "PickupSpareB";
    }

    public void OnEnable()
    {
        EventBus.AddListener(RaceEvents.RaceStart, this, OnRaceStart);
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public void Update()
    {
        if (firstFrame)
        {
            firstFrame = false;
            resetPending = true;
        }
        if (resetPending)
        {
            resetPending = false;
            ResetForReuse();
        }
        UpdateCoinVisual();
    }

    public void ResetForReuse()
    {
        SetCollidersEnabled(true);
        ReattachEffect();
    }

    void ReattachEffect()
    {
        if (collectEffect == null)
            return;
        Transform effect = collectEffect.transform;
        effect.parent = CachedTransform;
        effect.localPosition = Vector3.zero;
        Vector3 angles = effect.localEulerAngles;
        effect.localEulerAngles = new Vector3(angles.x, 180f, angles.z);
    }

    public void UpdateCoinVisual()
    {
        IRaceFlow flow = RaceServices.Flow;
        if (!RaceServices.SessionExists || flow == null)
            return;
        bool alternative = flow.AlternativeCoins;
        // The name is a new text at each read: it is read only when a visual would change.
        if (!Differs(normalVisual, !alternative) && !Differs(alternativeVisual, alternative))
            return;
        if (name != AbstractCoinSpawner.PooledCoinName)
            return;
        SetActiveWhenDifferent(normalVisual, !alternative);
        SetActiveWhenDifferent(alternativeVisual, alternative);
    }

    static bool Differs(GameObject visual, bool active)
    {
        return visual != null && visual.activeSelf != active;
    }

    static void SetActiveWhenDifferent(GameObject visual, bool active)
    {
        if (visual != null && visual.activeSelf != active)
            visual.SetActive(active);
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other != null)
            OnPickupEntered(other.gameObject, other.transform);
    }

    // A racer object touched the item.
    public void OnPickupEntered(GameObject racer, Transform collector)
    {
        if (!RacerTags.IsRacer(racer))
            return;
        string lower = racer.name.ToLowerInvariant();
        if (lower.Contains(RacerTags.NoHitNameMarkB) || lower.Contains(RacerTags.NoHitNameMarkA) ||
            lower.Contains(IgnoredKindName))
            return;
        if (collected || !CachedGameObject.activeInHierarchy)
            return;
        // In a two-device race the gate decides whose take it is.
        PickupSyncGate gate = GetComponent<PickupSyncGate>();
        if (gate != null && !gate.MayCollect(racer))
            return;
        collected = true;
        if (collectEffect == null)
            Release(CachedGameObject);
        else
            StartCoroutine(CollectRoutine(collector));
    }

    // Racers of this power-up kind pass through pick-ups.
    public const string IgnoredKindName = "phantom";

    IEnumerator CollectRoutine(Transform collector)
    {
        SetVisualsActive(false);
        SetCollidersEnabled(false);
        collectEffect.Play();
        collectEffect.transform.parent = collector;
        collectEffect.transform.localPosition = EffectAtCollector;
        yield return new WaitForSeconds(CollectSeconds);
        DestroyEffectIfUnpooled();
        Release(CachedGameObject);
    }

    // The other device's player took it: it goes without its effect.
    public void TakenElsewhere()
    {
        if (collected)
            return;
        collected = true;
        SetVisualsActive(false);
        SetCollidersEnabled(false);
        DestroyEffectIfUnpooled();
        Release(CachedGameObject);
    }

    void DestroyEffectIfUnpooled()
    {
        if (releaseCallback == null && collectEffect != null)
            Destroy(collectEffect.gameObject);
    }

    public void Release(GameObject item)
    {
        if (releaseCallback != null)
            releaseCallback(item);
        else
            Destroy(item);
        collected = false;
    }

    void OnRaceStart(EventPayload payload)
    {
        if (StartAreaClearance.NearTheStart(CachedTransform.position))
            CachedGameObject.SetActive(false);
    }

    public void SetVisualsActive(bool active)
    {
        foreach (GameObject visual in visuals)
            if (visual != null)
                visual.SetActive(active);
    }

    public void SetCollidersEnabled(bool enabled)
    {
        foreach (Collider collider in colliders)
            if (collider != null)
                collider.enabled = enabled;
    }
}
