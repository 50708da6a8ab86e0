using OrvexEngine;

// The aura of a racer: a model spawned once and kept under the racer. It is
// never switched off but parked far below the track, and it runs until its
// owner deactivates it (no countdown).
public sealed class AuraEffect : TimedEffect
{
    public const float ParkDepth = 100000f;
    static readonly Vector3 ModelOffset = new Vector3(0f, 0f, 3.0f);

    public GameObject prefab;
    public GameObject instance;

    // The speed percentage of a racer while its aura runs.
    public static float SpeedBonusPercent()
    {
        return GameConfig.GetFloat(RaceEvents.PowerupSpeedBonusKey) + 100.0f;
    }

    public override void Start()
    {
        if (prefab == null)
            return;
        instance = Instantiate(prefab) as GameObject;
        if (instance == null)
            return;
        instance.transform.parent = CachedTransform;
        instance.transform.localPosition = ModelOffset;
    }

    public override void Activate()
    {
        Place(defaultDuration);
    }

    public override void Activate(float seconds)
    {
        Place(seconds);
    }

    void Place(float seconds)
    {
        if (owner != null && instance != null)
            instance.transform.parent = owner.transform;
        CachedTransform.localPosition = Vector3.zero;
        CachedTransform.localEulerAngles = Vector3.zero;
        if (instance != null)
        {
            instance.transform.localPosition = ModelOffset;
            instance.transform.localEulerAngles = Vector3.zero;
        }
        isRunning = true;
        duration = remaining = seconds;
        EventBus.Broadcast(EffectStarted, owner, TypeName, seconds);
    }

    public override void Tick()
    {
    }

    public override void Deactivate()
    {
        Vector3 parked = Vector3.down * ParkDepth;
        CachedTransform.localPosition = parked;
        if (instance != null)
            instance.transform.localPosition = parked;
        isRunning = false;
        EventBus.Broadcast(EffectEnded, owner, TypeName);
    }
}
