using OrvexEngine;

// The chase's start trigger: the player's racer entering it names the lane
// of its own section that lies nearest to the chased object waiting there,
// and that object starts to run on it. It starts its chase once.
public sealed class ChaseStartTrigger : BaseBehaviour
{
    // The chased object, a sibling of the trigger in its section.
    public string chaserName = "Chase Drone";
    public bool started;

    public void OnTriggerEnter(Collider other)
    {
        if (started || other == null || !other.CompareTag(RacerTags.PlayerTag))
            return;
        Transform section = CachedTransform.parent;
        Transform chaser = section != null ? section.Find(chaserName) : null;
        // The lanes of a copied section are its own, not its template's.
        Spline lane = chaser != null ? NearestLaneFinder.FindNearestLaneFor(chaser) : null;
        started = true;
        if (lane == null)
        {
            Debug.LogError("ChaseStartTrigger: " + name + " has no " + chaserName + " on a lane of its section; no chase starts");
            return;
        }
        Debug.Log("ChaseStartTrigger: " + name + " starts " + chaserName + " on " + lane.name + ", the lane nearest it");
        EventBus.Broadcast(ChaseTarget.ChaseStart, lane);
    }
}
