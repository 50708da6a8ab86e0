using System.Collections;
using OrvexEngine;

// A prop part that slides along one local axis to mirror the player's racer
// about the prop: the racer's root is found once the race has a player, and
// every frame after that the part follows it within [0, maxTravel].
public class AxisTracker : BaseBehaviour
{
    public const float AcquireDelay = 0.25f;

    public Transform movingPart;
    public Transform target;
    public int axis;
    public bool invert;
    public float axisOffset;
    public float maxTravel;
    public float travelPercent = 100f;
    public Vector3 partPosition;

    public override void Start()
    {
        StartAcquireTarget();
    }

    public void StartAcquireTarget()
    {
        StartCoroutine(CreateAcquireTarget());
    }

    public IEnumerator CreateAcquireTarget()
    {
        return AcquireTarget();
    }

    public virtual void Update()
    {
        if (target != null)
            Place();
    }

    static GameObject PlayerObject()
    {
        IRaceSessionService session = RaceServices.Session;
        return session != null ? session.PlayerObject : null;
    }

    IEnumerator AcquireTarget()
    {
        GameObject racer;
        do
        {
            racer = PlayerObject();
            yield return new WaitForEndOfFrame();
        } while (racer == null);
        Transform root = racer.transform;
        while (root.parent != null)
            root = root.parent;
        target = root;
        yield return new WaitForSeconds(AcquireDelay);
        // A racer removed meanwhile leaves the part where it is.
        if (target != null)
            Place();
    }

    // The point mirrored through the tracker, as a slide along the axis.
    public void Place()
    {
        if (movingPart == null || target == null)
            return;
        Vector3 own = CachedTransform.position;
        partPosition = own - (target.position - own);
        movingPart.position = partPosition;
        partPosition = movingPart.localPosition;
        movingPart.localPosition = SlideFor(partPosition.z);
    }

    // Only the tracked axis moves; an axis outside 0..2 leaves the part at zero.
    public Vector3 SlideFor(float z)
    {
        var slide = Vector3.zero;
        for (int k = 0; k < 3; ++k)
        {
            float value = 0f;
            if (k == axis)
                value = invert ? axisOffset - z : z - axisOffset;
            slide[k] = Mathf.Clamp(value * travelPercent / 100f, 0f, maxTravel);
        }
        return slide;
    }
}
