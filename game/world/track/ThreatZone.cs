using OrvexEngine;

// A stretch of road that threatens the racers riding it, such as the run-up
// to a barrier across their lane: a racer entering it has its HUD's threat
// indicator warned until it leaves again.
public sealed class ThreatZone : BaseBehaviour
{
    static RacerController RacerOf(Collider other)
    {
        // The racer's own collider: a computer racer's forward sensor also
        // carries its tag, but reaches far ahead of it.
        return other != null ? other.GetComponent<RacerController>() : null;
    }

    public void OnTriggerEnter(Collider other)
    {
        RacerController racer = RacerOf(other);
        if (racer == null)
            return;
        Debug.Log("ThreatZone: " + racer.name + " rides into " + name);
        EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, racer.gameObject, racer);
    }

    public void OnTriggerExit(Collider other)
    {
        RacerController racer = RacerOf(other);
        if (racer == null)
            return;
        Debug.Log("ThreatZone: " + racer.name + " leaves " + name);
        EventBus.Broadcast(ThreatIndicator.ThreatClosedEvent, racer.gameObject);
    }
}
