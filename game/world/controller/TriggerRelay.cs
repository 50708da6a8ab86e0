using OrvexEngine;

// When a tagged collider enters: the target becomes the track-world
// controller on the active object named like the current target, and the
// relay tells the controllers (entering game object, new target).
public class TriggerRelay : BaseBehaviour
{
    public Object target;

    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !other.CompareTag(TrackEvents.TriggerTag))
            return;
        GameObject named = target != null ? GameObject.Find(target.name) : null;
        target = named != null ? named.GetComponent<TrackWorldController>() : null;
        EventBus.Broadcast(TrackEvents.PathSwitch, other.gameObject, target);
    }
}
