using OrvexEngine;

// A track object that hides itself when it lies too close to the player's
// racer at the race start.
public sealed class StartAreaClearance : BaseBehaviour
{
    public void OnEnable()
    {
        EventBus.AddListener(RaceEvents.RaceStart, this, OnRaceStart);
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnRaceStart(EventPayload payload)
    {
        if (CachedGameObject != null && NearTheStart(CachedTransform.position))
            CachedGameObject.SetActive(false);
    }

    // Closer to the player's racer than the race's start clearance.
    public static bool NearTheStart(Vector3 position)
    {
        IRaceSessionService session = RaceServices.Session;
        GameObject player = session != null ? session.PlayerObject : null;
        return player != null &&
               Vector3.Distance(player.transform.position, position) < session.StartClearanceDistance;
    }
}
