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
