using OrvexEngine;

// Announces on the event bus when the object of one name enters (the
// track's chased drone), then stops listening.
public class NamedTriggerAnnouncer : BaseBehaviour
{
    public const string TriggerName = "Chase Drone";
    public const string AnnouncedEvent = "NamedTriggerEntered";

    public bool triggered;

    public void OnTriggerEnter(Collider other)
    {
        if (other.gameObject.name == TriggerName)
            triggered = true;
        if (!triggered)
            return;
        EventBus.Broadcast(AnnouncedEvent, other.gameObject);
        Collider own = CachedCollider;
        if (own != null)
            own.enabled = false;
    }
}
