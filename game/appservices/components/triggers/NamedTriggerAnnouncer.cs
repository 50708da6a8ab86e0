using OrvexEngine;

// Announces on the event bus when the object of one name enters, then
// stops listening.
public class NamedTriggerAnnouncer : BaseBehaviour
{
    public const string TriggerName = "AnnouncedRacer";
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
