using OrvexEngine;

// The first tagged collider to enter tells the track world to start, with
// the payload as its argument; later entries do nothing.
public class OneShotTrigger : BaseBehaviour
{
    public Object payload;
    public bool fired;

    public void OnTriggerEnter(Collider other)
    {
        if (fired || other == null || !other.CompareTag(TrackEvents.TriggerTag))
            return;
        fired = true;
        EventBus.Broadcast(TrackEvents.PathStart, payload);
    }
}
