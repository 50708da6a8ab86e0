using Random = OrvexEngine.Random;
using System;
using System.Collections;
using OrvexEngine;

// Base of the track objects racers touch: which colliders are racers, the
// object's physics layer, hiding near the player's start, switching its
// collider off with its group, and the launch that flies its parent away.
public class TrackInteractable : BaseBehaviour
{
    public static readonly string EventA;
    public static readonly string EventB;
    public static readonly string ObstacleHitEvent;
    public static readonly string PropTouchedEvent;
    public static readonly string GroupCollidersOffEvent;
    public const string InteractableLaunched = "InteractableLaunched";
    // A parent whose lower-cased name holds this text puts its objects on the
    // marked-parent layer.
    public const string MarkedParentName = "markedparent";
    public const float LaunchDuration = 4.0f;
    public const float LaunchReach = 200.0f;

    public Transform parentTransform;
    public Action<Vector3> launchHandler;
    public object launchSource;
    public float launchHeight = 100.0f;
    public float launchSpreadLeft = 50.0f;
    public float launchSpreadRight = 50.0f;
    public float spinMaxX = 5.0f;
    public float spinMaxZ = 5.0f;
    public float spinMaxY = 2.0f;
    public bool wasHit;
    public bool underMarkedParent;

    static TrackInteractable()
    {
        EventA = "InteractableEventA";
        EventB = "InteractableEventB";
        ObstacleHitEvent = "ObstacleHit";
        PropTouchedEvent = "PropTouched";
        GroupCollidersOffEvent = "GroupCollidersOff";
    }

    // Run by the subclasses when they start.
    public void Setup()
    {
        Transform parent = CachedTransform.parent;
        if (parent != null && parent.name.ToLowerInvariant().Contains(MarkedParentName))
            underMarkedParent = true;
        if (underMarkedParent)
            TrackLayers.Assign(CachedGameObject, TrackLayers.MarkedParent);
        else if (CachedGameObject.layer != TrackLayers.Smashable)
            TrackLayers.Assign(CachedGameObject, TrackLayers.Sensed);
        parentTransform = parent;
        EventBus.AddListener(RaceEvents.RaceStart, this, OnRaceStart);
        EventBus.AddListener(GroupCollidersOffEvent, this, OnGroupCollidersOff);
    }

    public override void OnDestroy()
    {
        Unregister();
        base.OnDestroy();
    }

    public virtual void Unregister()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void SetLaunchHandler(Action<Vector3> handler)
    {
        launchHandler = handler;
    }

    public virtual void Launch(Vector3 direction, object source)
    {
        if (parentTransform == null)
            parentTransform = CachedTransform.parent;
        if (launchHandler == null)
            StartCoroutine(LaunchRoutine(direction));
        else
            launchHandler(direction);
        launchSource = source;
    }

    public static bool IsRacer(Collider other)
    {
        return other != null && RacerTags.IsRacer(other.gameObject);
    }

    public void DisableParentMover()
    {
        if (parentTransform == null)
            return;
        var mover = parentTransform.GetComponent<ApproachMover>();
        if (mover != null)
            mover.coasting = true;
    }

    void OnRaceStart(EventPayload payload)
    {
        if (parentTransform == null || !StartAreaClearance.NearTheStart(CachedTransform.position))
            return;
        parentTransform.gameObject.SetActive(false);
        Transform grandparent = parentTransform.parent;
        if (grandparent != null && grandparent.gameObject.activeSelf)
            grandparent.gameObject.SetActive(false);
    }

    void OnGroupCollidersOff(EventPayload payload)
    {
        if (parentTransform == null || !payload.Is<GameObject>(0) ||
            payload.Get<GameObject>(0) != parentTransform.gameObject)
            return;
        Collider own = CachedCollider;
        if (own != null)
            own.enabled = false;
    }

    IEnumerator LaunchRoutine(Vector3 direction)
    {
        Collider own = CachedCollider;
        if (own != null)
            own.enabled = false;
        Transform parent = parentTransform;
        EventBus.Broadcast(InteractableLaunched, parent != null ? parent.gameObject : null);
        if (parent == null)
            return LaunchFlight.Nothing();
        var flight = new LaunchFlight(parent, CachedTransform.rotation.eulerAngles, direction, LaunchDuration,
                                      launchHeight, launchSpreadLeft, launchSpreadRight,
                                      spinMaxX, spinMaxY, spinMaxZ);
        return flight.RunThenHide();
    }
}

// One curved flight of a launched track object: from its start up, sideways
// and along the direction, tumbling, timed by the shared flight curve.
public sealed class LaunchFlight
{
    readonly Transform moved;
    readonly float duration;
    Vector3 euler;
    public readonly Vector3 spin;
    public readonly Vector3 start;
    public readonly Vector3 target;

    public LaunchFlight(Transform moved, Vector3 euler, Vector3 direction, float duration, float height,
                        float spreadLeft, float spreadRight, float spinX, float spinY, float spinZ,
                        float reach = TrackInteractable.LaunchReach)
    {
        this.moved = moved;
        this.duration = duration;
        this.euler = euler;
        spin = new Vector3(-Random.Range(0f, spinX), Random.Range(0f, spinY), -Random.Range(0f, spinZ));
        start = moved.position;
        target = start + Vector3.up * height + Vector3.left * Random.Range(0f, spreadLeft) +
                 Vector3.right * Random.Range(0f, spreadRight) + direction.normalized * reach;
    }

    // The shared flight curve, or a straight line while no library is loaded.
    public static float Curve(float t)
    {
        AnimationCurve curve = CurveLibrary.Instance != null ? CurveLibrary.Instance.Get(CurveKind.Flight) : null;
        return curve != null ? curve.Evaluate(t) : t;
    }

    public static IEnumerator Nothing()
    {
        yield break;
    }

    // The flight, then the moved object switched off. A flight of no length
    // switches it off at once; one whose object was destroyed ends quietly.
    public IEnumerator RunThenHide()
    {
        IEnumerator flying = Run();
        while (flying.MoveNext())
            yield return flying.Current;
        if (moved != null)
            moved.gameObject.SetActive(false);
    }

    public IEnumerator Run()
    {
        float elapsed = 0f;
        while (elapsed < duration)
        {
            if (moved == null)
                yield break;
            float t = Curve(elapsed / duration);
            moved.position = Vector3.Slerp(start, target, t);
            moved.rotation = Quaternion.Euler(euler);
            elapsed += Time.deltaTime;
            euler += spin;
            yield return new WaitForEndOfFrame();
        }
    }
}
