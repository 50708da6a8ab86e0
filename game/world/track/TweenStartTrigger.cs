using OrvexEngine;

// A trigger that sends a tweener of its section to a place: the player's
// racer entering it asks the named tweener to move to the named sibling
// over the given time. It fires once.
public sealed class TweenStartTrigger : BaseBehaviour
{
    public string tweenerName = "Lift Gate";
    public string targetName = "Lift Gate Top";
    public float seconds = 1.5f;
    public bool fired;

    public void OnTriggerEnter(Collider other)
    {
        if (fired || other == null || !other.CompareTag(RacerTags.PlayerTag))
            return;
        fired = true;
        Transform section = CachedTransform.parent;
        Transform target = section != null ? section.Find(targetName) : null;
        if (target == null)
        {
            Debug.LogError("TweenStartTrigger: " + name + " has no " + targetName + " in its section; " + tweenerName + " stays");
            return;
        }
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "TweenStartTrigger: {0} sends {1} to {2} in {3:0.0#} s", name, tweenerName, targetName, seconds));
        EventBus.Broadcast(TransformTweener.TweenToTarget, tweenerName, target, seconds);
    }
}
