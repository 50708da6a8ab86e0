using OrvexEngine;

// The magnet of a racer: spins, asks for its attraction effect while it runs
// and sends the collectibles it touches flying to its target.
public sealed class MagnetEffect : TimedEffect
{
    public const string MagnetEnded = "MagnetEnded";
    public const string AttractToTarget = "AttractToTarget";
    public const string MagnetDeclaredEventA = "MagnetCollected";
    public const string MagnetDeclaredEventB = "MagnetDeclared";
    public const int AttractEffectKind = 0;

    public string attractTag;
    public Component target;
    public float spinSpeed;

    public override void Tick()
    {
        CachedTransform.Rotate(0f, 0f, Time.deltaTime * spinSpeed);
        base.Tick();
    }

    public override void Deactivate()
    {
        base.Deactivate();
        EventBus.Broadcast(MagnetEnded, owner);
        RequestAttraction(false);
    }

    public override void Activate()
    {
        base.Activate();
        RequestAttraction(true);
    }

    public override void Activate(float seconds)
    {
        base.Activate(seconds);
        RequestAttraction(true);
    }

    void RequestAttraction(bool on)
    {
        GameObject targetObject = target != null ? target.gameObject : null;
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(AttractEffectKind, on, targetObject, false));
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null || string.IsNullOrEmpty(attractTag) || !other.CompareTag(attractTag))
            return;
        if (CachedGameObject.CompareTag(RacerTags.OpponentTag))
            Debug.Log("Magnet attracts " + other.name);
        if (other.gameObject != null)
            EventBus.Broadcast(AttractToTarget, other.gameObject, target);
    }
}
