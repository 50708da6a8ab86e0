using OrvexEngine;

// Flies to a target once told to: reaches it `duration` seconds after the
// first call; a second call changes the target but not the clock.
public class AttractedCollectible : BaseBehaviour
{
    public const string AttractEvent = "AttractToTarget";

    public Transform target;
    public float duration = 0.5f;
    public float elapsed;
    public float fraction;
    public Vector3 velocity;

    public override void Start()
    {
        target = null;
        EventBus.AddListener(AttractEvent, this, AttractToTarget);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void AttractToTarget(EventPayload payload)
    {
        if (payload.Count < 2 || !MatchesOwnGameObject(payload))
            return;
        target = TransformOf(payload, 1);
    }

    // The magnet names its target as a component (the racer's transform);
    // a game object is taken as its transform.
    static Transform TransformOf(EventPayload payload, int index)
    {
        if (payload.Is<Component>(index))
        {
            Component component = payload.Get<Component>(index);
            return component != null ? component.transform : null;
        }
        if (payload.Is<GameObject>(index))
        {
            GameObject to = payload.Get<GameObject>(index);
            return to != null ? to.transform : null;
        }
        return null;
    }

    // A pooled coin is switched on again when it is laid anew: it starts
    // afresh instead of jumping to the racer that drew it in before (the
    // magnet's call can reach it after it went back to the pool).
    public void OnEnable()
    {
        target = null;
        elapsed = 0f;
        fraction = 0f;
    }

    public void Update()
    {
        if (target == null)
            return;
        elapsed += Time.deltaTime;
        fraction = elapsed / duration;
        Transform t = CachedTransform;
        t.position += velocity * Time.deltaTime;
        t.position = Vector3.Lerp(t.position, target.position, fraction);
    }

    public void SetVelocity(Vector3 value)
    {
        velocity = value;
    }

    public void ClearTarget()
    {
        target = null;
    }
}
