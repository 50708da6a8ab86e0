using OrvexEngine;

// A ramp: rises from anchor A to anchor B along the zone's axis, with a lift
// that grows to 1.5 (plus the tracker's extra) at B. It makes a trigger box of
// its own, through which the follower reports where the racer met it.
public sealed class RampSurfaceZone : SurfaceZone
{
    public const string RampTriggerName = "RampTrigger";
    public const string MarkedParentLayer = "MarkedParent";
    public const float RampLift = 1.5f;

    public BoxCollider triggerBox;
    public Vector3 rampOffset;
    public float rampFraction;
    public float rampDot;

    public override void Measure(bool latch)
    {
        if (measured)
            return;
        base.Measure(latch);
        localDelta.y = 0f;
        worldDelta.y = 0f;
        if (triggerBox != null)
            return;
        var trigger = new GameObject(RampTriggerName);
        SetLayer(trigger, MarkedParentLayer);
        trigger.transform.parent = transform;
        trigger.transform.localPosition = Vector3.zero;
        trigger.transform.localRotation = Quaternion.identity;
        triggerBox = trigger.AddComponent<BoxCollider>();
        var own = GetComponent<BoxCollider>();
        if (own != null)
            triggerBox.size = own.size;
        triggerBox.isTrigger = true;
        Rigidbody body = trigger.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
    }

    public override void Remeasure()
    {
        Measure(false);
        EventBus.AddListener(RaceEvents.RaceStart, this, OnRaceStart);
        EventBus.AddListener(RaceEvents.FollowerContact, this, OnFollowerContact);
    }

    public override float GetSurfaceHeight(Component part, float extra)
    {
        rampOffset = part.transform.position - worldA;
        rampOffset.y = 0f;
        rampDot = Vector3.Dot(rampOffset.normalized, worldDelta.normalized);
        if (rampDot < 0f)
            return 0f;
        rampFraction = Fraction(rampOffset);
        Vector3 up = Vector3.up;
        Debug.DrawLine(worldA + up, worldA + up + rampOffset, Color.blue, 0f, true);
        Debug.DrawLine(worldB + up, worldB + up * 2f, Color.red, 0f, true);
        Vector3 p = Vector3.Lerp(worldA, worldB, rampFraction);
        return (p.y - worldA.y) + Mathf.Lerp(0f, RampLift + extra, rampFraction);
    }

    public void OnRaceStart(EventPayload payload)
    {
        IRaceSessionService session = RaceServices.Session;
        if (session == null || session.PlayerObject == null)
            return;
        if (Vector3.Distance(session.PlayerObject.transform.position, transform.position) < session.StartClearanceDistance)
            gameObject.SetActive(false);
    }

    public void OnFollowerContact(EventPayload payload)
    {
        FollowerContact contact = payload.Get<FollowerContact>(0);
        if (contact == null || triggerBox == null || contact.touched != triggerBox.gameObject)
            return;
        Measure(true);
        Vector3 local = transform.InverseTransformPoint(contact.point);
        local.x = localA.x;
        local.y = localA.y;
        Vector3 world = transform.TransformPoint(local);
        rampFraction = Fraction(world - worldA);
        contact.end = false;
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    public void OnDrawGizmos()
    {
        Gizmos.color = Color.red;
        Gizmos.DrawLine(worldA + Vector3.up * 2f, worldB + Vector3.up * 2f);
    }

    float Fraction(Vector3 offset)
    {
        Vector3 axis = worldDelta;
        axis.y = 0f;
        float length = axis.magnitude;
        return length > 0f ? Mathf.Clamp(offset.magnitude / length, 0f, 1f) : 0f;
    }
}
