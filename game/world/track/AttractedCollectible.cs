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
        var to = payload.Get<GameObject>(1);
        target = to != null ? to.transform : null;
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
