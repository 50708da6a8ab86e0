using System.Collections;
using OrvexEngine;

// The gate at the end of a tile set: once the player's racer has passed it
// (or come within reach of it), the race's screen cover is asked for (the
// race overlay answers it), the racer is put back at the origin and the next
// tile set is asked for behind the cover.
public sealed class TilesetGate : BaseBehaviour
{
    // The racer was moved back to the origin behind the cover (no arguments).
    public const string PassedEvent = "TilesetGatePassed";
    public const float CoverSeconds = 0.5f;
    public const float ReachDistance = 2.0f;

    // Marks the next tile set to be loaded; the transition manager's owner sets it.
    public static System.Action MarkLoadPending = () => { };

    public Transform player;
    public bool waitingForCover;
    public bool triggered;
    public float passDot;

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
            triggered = true;
            waitingForCover = true;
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
        EventBus.Broadcast(PassedEvent);
        // A racer removed while the cover faded in is not moved.
        if (player != null)
        {
            player.position = Vector3.zero;
            player.rotation = Quaternion.identity;
        }
        MarkLoadPending();
    }
}
