using System.Collections;
using OrvexEngine;

// A prop on the track: reports the racers that touch it and is knocked away
// when one runs into it.
public sealed class KnockableProp : TrackInteractable
{
    public const float KnockDuration = 2.0f;
    public const float KnockReach = 100.0f;

    public Transform toucher;
    public RacerController toucherPart;

    public override void Start()
    {
        Setup();
    }

    public void OnTriggerEnter(Collider other)
    {
        if (!IsRacer(other))
            return;
        toucher = other.transform;
        toucherPart = toucher.GetComponent<RacerController>();
        EventBus.Broadcast(PropTouchedEvent, toucher.gameObject, CachedCollider, this);
    }

    public void Knock(Vector3 direction)
    {
        if (CachedGameObject.activeInHierarchy)
            StartCoroutine(KnockRoutine(direction));
    }

    public override void Unregister()
    {
        base.Unregister();
        toucher = null;
        toucherPart = null;
        parentTransform = null;
    }

    IEnumerator KnockRoutine(Vector3 direction)
    {
        Transform parent = parentTransform != null ? parentTransform : CachedTransform.parent;
        if (parent == null)
            return LaunchFlight.Nothing();
        var mover = parent.GetComponent<ApproachMover>();
        if (mover != null)
            mover.enabled = false;
        var flight = new LaunchFlight(parent, CachedTransform.rotation.eulerAngles, direction, KnockDuration,
                                      launchHeight, launchSpreadLeft, launchSpreadRight,
                                      spinMaxX, spinMaxY, spinMaxZ, KnockReach);
        return flight.RunThenHide();
    }
}
