using System.Collections;
using OrvexEngine;
using Random = OrvexEngine.Random;

// The first computer racer entering the zone makes them all ease off.
public sealed class OpponentZoneTrigger : BaseBehaviour
{
    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !other.CompareTag(RacerTags.OpponentTag) || !OpponentServices.ProgressEasing)
            return;
        string name = other.name.ToLowerInvariant();
        if (name.Contains(RacerTags.NoHitNameMarkB) || name.Contains(RacerTags.NoHitNameMarkC))
            return;
        OpponentServices.ForceEaseOff = true;
    }
}

// The follower's speed factor, which scales its set speed.
public interface ISpeedFactorFollower
{
    float SpeedFactor { get; set; }
}

// Drives the tutorial's pace-setter racer: 10 to 15 units ahead of the
// player, faster when behind or too close, slower when too far ahead, and
// the input codes of the tutorial's triggers for one frame each.
public sealed class PaceSetterInput : EventDrivenBehaviour
{
    public const int Steady = 0;
    public const int Faster = 1;
    public const int Slower = 2;
    public const int Stopped = 3;
    public const float NearGap = 10f;
    public const float FarGap = 15f;
    public const int ReleaseCode = 60;

    public ILaneFollower follower;
    public bool inputApplied;
    public int paceState;

    public override void Start()
    {
        base.Start();
        follower = RaceServices.FindFollower(CachedGameObject);
    }

    public new void Update()
    {
        if (paceState == Stopped)
            return;
        if (inputApplied)
        {
            verticalStep = 0f;
            horizontalStep = 0f;
            inputApplied = false;
        }
        EvaluatePace();
        if (!Tutorial.TutorialRace)
            Stop();
    }

    public void Stop()
    {
        SetState(Stopped);
    }

    public void EvaluatePace()
    {
        IRaceSessionService session = RaceServices.Session;
        ILaneFollower player = session != null ? RaceServices.FindFollower(session.PlayerObject) : null;
        if (follower == null || player == null)
            return;
        Vector3 d = follower.FollowerTransform.position - player.FollowerTransform.position;
        bool ahead = Vector3.Dot(d, CachedTransform.forward) > 0f;
        float gap = d.magnitude;
        int state;
        if (!ahead)
            state = Faster;
        else if (gap > FarGap)
            state = Slower;
        else if (gap >= NearGap)
            state = Steady;
        else
            state = Faster;
        SetState(state);
    }

    public void SetState(int state)
    {
        if (state == paceState)
            return;
        paceState = state;
        var scaled = follower as ISpeedFactorFollower;
        if (scaled == null)
            return;
        switch (state)
        {
            case Steady: scaled.SpeedFactor = 1.0f; break;
            case Faster: scaled.SpeedFactor = 1.1f; break;
            case Slower: scaled.SpeedFactor = 0.9f; break;
            case Stopped: scaled.SpeedFactor = 0.0f; break;
        }
    }

    public bool ApplyInputCode(int code)
    {
        switch (code)
        {
            case Tutorial.CodeUp: verticalStep = 1f; break;
            case Tutorial.CodeLeft: horizontalStep = -1f; break;
            case Tutorial.CodeDown: verticalStep = -1f; break;
            case Tutorial.CodeRight: horizontalStep = 1f; break;
            case ReleaseCode: EventBus.Broadcast(ChargeMeter.ReleaseCharge, CachedGameObject); break;
        }
        inputApplied = true;
        return true;
    }
}

// Plays or stops an animation and shows or hides objects when the right
// object enters its trigger, once.
public sealed class TriggeredAnimation : BaseBehaviour
{
    public const string ShownEventPrefix = "AnimationShown_";
    public const int ConditionLayer = 24;

    public string animationName;
    public GameObject showObject;
    public GameObject hideObject;
    public Component addedComponent;
    public GameObject targetObject;
    public string targetName;
    public string requiredName;
    public GameObject resolvedTarget;
    public bool playClip;
    public bool loopClip;
    public bool randomSpeed;
    public float minSpeed;
    public float maxSpeed;
    public float showDelay;
    public bool useExplicitTarget;
    public bool skipAnimation;
    public bool requireCondition;
    public bool matchByName;
    public bool triggered;
    public float unusedScale = 1.0f;

    public GameObject ResolveTarget()
    {
        if (!useExplicitTarget)
            resolvedTarget = CachedGameObject;
        else
            resolvedTarget = targetObject != null ? targetObject : GameObject.Find(targetName);
        return resolvedTarget;
    }

    bool Qualifies(GameObject other)
    {
        if (matchByName)
            return other.name == requiredName;
        IRaceSessionService session = RaceServices.Session;
        GameObject player = session != null ? session.PlayerObject : null;
        if (player != null && other == player)
        {
            if (!requireCondition)
                return true;
            var meter = player.GetComponent<ChargeMeter>();
            return meter != null && meter.Releasing;
        }
        return requireCondition && other.layer == ConditionLayer;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null)
            return;
        GameObject target = ResolveTarget();
        triggered = Qualifies(other.gameObject);
        if (!triggered)
            return;
        Debug.Log("TriggeredAnimation: " + other.name + " fired " + name +
                  (showObject != null ? ", showing " + showObject.name : "") +
                  (hideObject != null ? ", hiding " + hideObject.name : ""));
        Animation animation = target != null ? target.GetComponent<Animation>() : null;
        if (skipAnimation || animation == null)
            ShowAndHide();
        else
            PlayOn(animation);
        enabled = false;
        if (CachedCollider != null)
            CachedCollider.enabled = false;
    }

    void PlayOn(Animation animation)
    {
        AnimationState state = animation[animationName];
        if (state != null)
        {
            state.wrapMode = loopClip ? WrapMode.Loop : WrapMode.Once;
            if (randomSpeed)
                state.speed = Random.Range(minSpeed, maxSpeed);
        }
        if (playClip)
        {
            animation.Play(animationName);
            if (showObject != null)
                StartCoroutine(ShowAfterDelay(showDelay));
        }
        else
        {
            animation.Stop();
            if (showObject != null)
                showObject.SetActive(false);
            if (hideObject != null)
                hideObject.SetActive(false);
        }
    }

    void ShowAndHide()
    {
        if (showObject != null)
            showObject.SetActive(true);
        if (hideObject != null)
            hideObject.SetActive(false);
    }

    public IEnumerator ShowAfterDelay(float delay)
    {
        float elapsed = 0f;
        do
        {
            elapsed += Time.deltaTime;
            yield return new WaitForEndOfFrame();
        } while (elapsed < delay);
        if (GetComponent<ShownMarker>() == null)
            addedComponent = CachedGameObject.AddComponent<ShownMarker>();
        EventBus.Broadcast(ShownEventPrefix + animationName, CachedGameObject);
        ShowAndHide();
    }
}

// Marks an object whose triggered animation has shown its object.
public sealed class ShownMarker : MonoBehaviour
{
}
