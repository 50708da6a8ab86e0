using System.Collections;
using OrvexEngine;
using Random = OrvexEngine.Random;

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
