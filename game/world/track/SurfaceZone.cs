using OrvexEngine;

// A track piece whose shape racers ride on: two child anchors A and B,
// measured once, and a height query that the racer's surface zone tracker
// adds to its height while it is in the zone. This base is a flat zone at B's
// height.
public class SurfaceZone : BaseBehaviour
{
    public static readonly string ZoneEvent = "SurfaceZoneSignal";
    public const string SurfaceZoneLayer = "SurfaceZone";
    public const string AnchorAName = "AnchorA";
    public const string AnchorBName = "AnchorB";
    public const float FlatLift = 0.75f;

    public Vector3 localA;
    public Vector3 localB;
    public Vector3 worldA;
    public Vector3 worldB;
    public Vector3 localDelta;
    public Vector3 worldDelta;
    public bool measured;

    public virtual float GetSurfaceHeight(Component part, float extra)
    {
        return worldDelta.y + FlatLift + extra;
    }

    // Takes the anchors; with latch the measure holds for the zone's life.
    public virtual void Measure(bool latch)
    {
        if (measured)
            return;
        SetLayer(gameObject, SurfaceZoneLayer);
        Transform own = transform;
        Transform a = own.FindChild(AnchorAName);
        Transform b = own.FindChild(AnchorBName);
        if (a != null)
            a.localPosition = new Vector3(0f, a.localPosition.y, a.localPosition.z);
        if (b != null)
            b.localPosition = new Vector3(0f, b.localPosition.y, b.localPosition.z);
        localA = a != null ? a.localPosition : Vector3.zero;
        localB = b != null ? b.localPosition : Vector3.zero;
        worldA = a != null ? a.position : own.position;
        worldB = b != null ? b.position : own.position;
        localDelta = localB - localA;
        worldDelta = worldB - worldA;
        measured = latch;
        Rigidbody body = GetComponent<Rigidbody>();
        if (body != null)
        {
            body.isKinematic = true;
            body.collisionDetectionMode = CollisionDetectionMode.Continuous;
        }
    }

    public virtual void Remeasure()
    {
        Measure(false);
    }

    // A layer that the project does not define leaves the object's layer as it is.
    protected static void SetLayer(GameObject target, string layerName)
    {
        int layer = LayerMask.NameToLayer(layerName);
        if (layer >= 0)
            target.layer = layer;
    }
}
