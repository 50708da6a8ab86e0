using OrvexEngine;

// Moves, turns and scales its object towards a target over a time, asked by
// an event or a call, and announces the end.
public sealed class TransformTweener : MonoBehaviour
{
    public static readonly string TweenToTarget;
    public static readonly string TweenFinished;
    public static readonly string TweenFollowTarget;
    public static readonly string TweenReserved;
    public const string TweenMismatchLogA = "TransformTweener: a tween for ";
    public const string TweenMismatchLogB = " started on ";
    public const string TweenFollowLog = "TransformTweener: following ";
    public const string MoveToLogA = "TransformTweener: moving from ";
    public const string MoveToLogB = " to ";

    public Transform target;
    public Vector3 startPosition;
    public Quaternion startRotation = Quaternion.identity;
    public Vector3 startScale;
    public float duration;
    public float elapsed;

    static TransformTweener()
    {
        TweenToTarget = "TweenToTarget";
        TweenFinished = "TweenFinished";
        TweenFollowTarget = "TweenFollowTarget";
        TweenReserved = "TweenReserved";
    }

    public void OnEnable()
    {
        EventBus.AddListener(TweenToTarget, this, OnTweenTo);
        EventBus.AddListener(TweenFollowTarget, this, OnTweenFollow);
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    void Begin(Transform to, float seconds, bool follow)
    {
        Transform own = transform;
        startPosition = follow ? Vector3.zero : own.position;
        startRotation = follow ? Quaternion.identity : own.rotation;
        startScale = follow ? Vector3.zero : own.localScale;
        target = to;
        duration = seconds;
        elapsed = 0f;
    }

    void OnTweenTo(EventPayload payload)
    {
        string name = payload.Is<string>(0) ? payload.Get<string>(0) : null;
        if (name != this.name)
            Debug.Log(TweenMismatchLogA + name + TweenMismatchLogB + this.name);
        Begin(payload.Get<Transform>(1), payload.Get<float>(2), false);
    }

    void OnTweenFollow(EventPayload payload)
    {
        if (!payload.Is<string>(0) || payload.Get<string>(0) != name)
            return;
        Debug.Log(TweenFollowLog + name);
        Begin(payload.Get<Transform>(1), payload.Get<float>(2), true);
    }

    public void FinishNow(EventPayload payload)
    {
        if (payload.Is<string>(0) && payload.Get<string>(0) == name)
            elapsed = duration;
    }

    public void MoveTo(Transform to, float seconds)
    {
        Begin(to, seconds, false);
        Debug.Log(MoveToLogA + startPosition + MoveToLogB + (to != null ? to.position.ToString() : "(none)"));
    }

    public void Update()
    {
        if (target == null)
            return;
        Transform own = transform;
        if (elapsed < duration)
        {
            float t = elapsed / duration;
            own.position = Vector3.Lerp(startPosition != Vector3.zero ? startPosition : own.position,
                                        target.position, t);
            own.rotation = Quaternion.Lerp(startRotation != Quaternion.identity ? startRotation : own.rotation,
                                           target.rotation, t);
            own.localScale = Vector3.Lerp(startScale != Vector3.zero ? startScale : own.localScale,
                                          target.localScale, t);
        }
        else
        {
            own.position = target.position;
            own.rotation = target.rotation;
            own.localScale = target.localScale;
            target = null;
            EventBus.Broadcast(TweenFinished, gameObject);
        }
        elapsed += Time.deltaTime;
    }
}
