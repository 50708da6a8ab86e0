using System.Collections;
using OrvexEngine;

// The gate at the end of a tile set: once the player's racer has passed it
// (or come within reach of it), the race's screen cover is asked for (the
// race overlay answers it) and, behind the cover, the next tile set, loaded
// and held back, is let go on. The racer keeps its place: the transition
// lays the next set's road in place of the one the racers ride on, so the
// origin would put the player off the road, away from the other racers,
// the camera and the finish. A gate covers the race only while a loaded set
// waits to go on: a set that never arrives (its bundle missing or damaged)
// leaves the race uncovered on the one it rides; one that arrives late is
// let go on once it is there.
public sealed class TilesetGate : BaseBehaviour
{
    // The cover stands and the next set may go on (no arguments).
    public const string PassedEvent = "TilesetGatePassed";
    public const float CoverSeconds = 0.5f;
    public const float ReachDistance = 2.0f;

    // Lets the held-back tile set go on: the transition manager's ready mark.
    public static System.Action MarkLoadPending = MarkManagerReady;
    // A loaded tile set waits for the gate: the manager's held-back one.
    public static System.Func<bool> NextSetWaits = ManagerHoldsLoadedSet;

    public Transform player;
    public bool waitingForCover;
    public bool triggered;
    public float passDot;
    bool toldNoSet;

    public static bool ManagerHoldsLoadedSet()
    {
        return SingletonBehaviour<TilesetTransitionManager>.Exists &&
               SingletonBehaviour<TilesetTransitionManager>.Instance.HoldsLoadedSet;
    }

    public static void MarkManagerReady()
    {
        if (SingletonBehaviour<TilesetTransitionManager>.Exists)
            SingletonBehaviour<TilesetTransitionManager>.Instance.MarkReady();
    }

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(RaceSession.FadeFinishedEvent, this, p => waitingForCover = false);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other != null && RacerTags.IsPlayer(other.gameObject))
            player = other.transform;
    }

    public void Update()
    {
        if (player == null)
            return;
        Transform own = CachedTransform;
        Vector3 offset = player.position - own.position;
        passDot = Vector3.Dot(offset.normalized, own.forward);
        if ((passDot > 0f || offset.magnitude < ReachDistance) && !triggered)
        {
            if (!NextSetWaits())
            {
                if (!toldNoSet)
                    Debug.Log("TilesetGate: the player passed " + name + " with no tile set loaded to go on; the race rides on uncovered");
                toldNoSet = true;
                return;
            }
            triggered = true;
            waitingForCover = true;
            Debug.Log("TilesetGate: the player passed " + name + " at " + Format(player.position.z) +
                      "; the race's cover is asked for, frame " + Time.frameCount);
            EventBus.Broadcast(RaceSession.CoverRequestEvent, CoverSeconds);
            StartCoroutine(CreateFinishTransition());
        }
    }

    public IEnumerator CreateFinishTransition()
    {
        return FinishTransition();
    }

    IEnumerator FinishTransition()
    {
        while (waitingForCover)
            yield return new WaitForEndOfFrame();
        Debug.Log("TilesetGate: covered; the next tile set goes on, frame " + Time.frameCount);
        EventBus.Broadcast(PassedEvent);
        MarkLoadPending();
    }

    static string Format(float value)
    {
        return value.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture);
    }
}
