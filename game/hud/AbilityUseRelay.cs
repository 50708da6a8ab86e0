using OrvexEngine;

// On the player's racer: the HUD and the racer reach each other. A use that
// the ability gauge or the ability button grants becomes the racer's own
// fire event (its launcher fires), a charge pick-up the racer counts gives
// the ability button a charge, the racer's charge meter fills the button
// and the HUD's meter tagged for the racer,
// and the steering's action input (the desktop's key) taps the gauge, so
// the key follows the same rules as the tap.
public sealed class AbilityUseRelay : BaseBehaviour
{
    public AbilityGauge gauge;
    ChargeMeter meter;
    float reportedLevel = float.NaN;
    // The HUD's meter tagged for the player's racer follows the charge from
    // its first fill on; its indicator shows while the meter is full.
    float meterLevel;
    bool meterFull;

    public override void Start()
    {
        EventBus.AddListener(AbilityGauge.AbilityUsedEvent, this, OnAbilityUsed);
        EventBus.AddListener(AbilityButtonMeter.AbilityUsedEvent, this, OnAbilityUsed);
        EventBus.AddListener(RacerEvents.PickupCounted, this, OnPickupCounted);
        EventBus.AddListener(EventDrivenBehaviour.InputActionEvent, this, OnInputAction);
    }

    // The button hears the level when it changes, and again after a charge
    // pick-up: its last use emptied it while the meter stayed full, and the
    // new charge makes a tap work again, so it must look so.
    public void Update()
    {
        if (meter == null)
            meter = GetComponent<ChargeMeter>();
        if (meter == null)
            return;
        ReportMeter(meter.fraction);
        if (meter.fraction == reportedLevel)
            return;
        reportedLevel = meter.fraction;
        EventBus.Broadcast(AbilityButtonMeter.ChargeLevelEvent, CachedGameObject, reportedLevel);
    }

    void ReportMeter(float level)
    {
        if (level == meterLevel)
            return;
        meterLevel = level;
        GameObject self = CachedGameObject;
        EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, self, level);
        bool full = level >= 1f;
        if (full != meterFull)
            EventBus.Broadcast(full ? TaggedEventMeter.IndicatorOnEvent : TaggedEventMeter.IndicatorOffEvent, self);
        meterFull = full;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    bool IsOwn(EventPayload payload)
    {
        return payload.Count > 0 && payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject;
    }

    void OnAbilityUsed(EventPayload payload)
    {
        if (IsOwn(payload))
            EventBus.Broadcast(RacerEvents.UseAbility, CachedGameObject);
    }

    void OnPickupCounted(EventPayload payload)
    {
        if (payload.Count == 0 || !payload.Is<RacerController>(0))
            return;
        RacerController racer = payload.Get<RacerController>(0);
        if (racer == null || racer.gameObject != CachedGameObject)
            return;
        EventBus.Broadcast(AbilityButtonMeter.ChargeGainedEvent, racer);
        reportedLevel = float.NaN;
    }

    void OnInputAction(EventPayload payload)
    {
        if (!IsOwn(payload))
            return;
        if (gauge == null)
            gauge = FindObjectOfType(typeof(AbilityGauge)) as AbilityGauge;
        if (gauge != null)
            gauge.OnTriggered();
    }
}
