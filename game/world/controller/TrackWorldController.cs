using System;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The track-world controller: started by a one-shot trigger it runs its game
// object along a path; each counted event aimed at its game object lowers
// the remaining count (no lower bound), announcing the progress and, once,
// the completion. Destroying the component only unhooks it from the event
// bus: its game object and cached companions stay.
public class TrackWorldController : BaseBehaviour
{
    // Shared by every controller for the process: the step callback that does nothing.
    static Action<bool> noOpStepCallbackField;

    // The race session's path speed; tests and the race area set it.
    public static Func<float> PathSpeed = () => 1f;

    public int remainingCount;
    int initialCount;
    bool completed;
    bool switched;
    IPathFollowing pathFollower;

    public int RemainingCount
    {
        get { return remainingCount; }
    }

    public static void NoOpStepCallback(bool reached)
    {
    }

    public override void Start()
    {
        initialCount = remainingCount;
        pathFollower = FindPathFollower();
        if (pathFollower != null)
            pathFollower.Enabled = false;
        EventBus.AddListener(TrackEvents.PathStart, this, OnPathStart);
        EventBus.AddListener(TrackEvents.PathSwitch, this, OnPathSwitch);
        EventBus.AddListener(TrackEvents.CountedHit, this, OnCountedHit);
        EventBus.AddListener(TrackEvents.CountedPickup, this, OnCountedPickup);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    IPathFollowing FindPathFollower()
    {
        foreach (Component component in GetComponents(typeof(MonoBehaviour)))
        {
            var follower = component as IPathFollowing;
            if (follower != null)
                return follower;
        }
        return null;
    }

    void OnPathStart(EventPayload payload)
    {
        CachedTransform.parent = null;
        GameObject path = GameObject.Find(PathName(payload));
        if (pathFollower == null || path == null)
            return;
        pathFollower.Enabled = true;
        GameObject own = CachedGameObject;
        pathFollower.StartPath(path, PathSpeed(), () => Destroy(own));
    }

    // Argument 0 is the path's name or an object of that name.
    static string PathName(EventPayload payload)
    {
        if (payload.Is<string>(0))
            return payload.Get<string>(0);
        Object named = payload.Is<Object>(0) ? payload.Get<Object>(0) : null;
        return named != null ? named.name : string.Empty;
    }

    void OnPathSwitch(EventPayload payload)
    {
        if (switched || !MatchesOwnGameObject(payload))
            return;
        switched = true;
        if (pathFollower != null)
            pathFollower.SwitchPath(payload.Get<Object>(1));
    }

    void OnCountedHit(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload))
            CountDown();
    }

    void OnCountedPickup(EventPayload payload)
    {
        if (!MatchesOwnGameObject(payload) || !payload.Is<CountedPickup>(1))
            return;
        CountedPickup pickup = payload.Get<CountedPickup>(1);
        if (pickup == null || pickup.ignored)
            return;
        CountDown();
        Destroy(pickup.gameObject);
    }

    void CountDown()
    {
        remainingCount -= 1;
        EventBus.Broadcast(TrackEvents.CountProgress, remainingCount, initialCount, CachedGameObject);
        if (remainingCount <= 0 && !completed)
        {
            completed = true;
            EventBus.Broadcast(TrackEvents.CountComplete);
        }
    }

    public void Update()
    {
        if (pathFollower == null || (pathFollower as Object) == null)
            return;
        if (noOpStepCallbackField == null)
            noOpStepCallbackField = NoOpStepCallback;
        pathFollower.Speed = PathSpeed();
        pathFollower.Step(Vector3.zero, Vector3.zero, noOpStepCallbackField);
    }

    // The callback the per-frame step hands on (the same object for every controller).
    public static Action<bool> SharedStepCallback
    {
        get { return noOpStepCallbackField; }
    }
}
