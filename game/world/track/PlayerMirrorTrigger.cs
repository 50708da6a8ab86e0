using OrvexEngine;

// As the player's racer rides in, the race's presentation takes up its place
// on the track: both mirror followers get the racer's lane and node, both
// axis trackers follow the racer (the first along x, the second along y),
// and the duel's controller, when the race has one, is handed the two
// mirrors to show as its track opens.
public sealed class PlayerMirrorTrigger : BaseBehaviour
{
    public const string DuelObjectName = "Duel";
    public const int FirstTrackerAxis = 0;
    public const int SecondTrackerAxis = 1;

    public SplineFollower firstMirror;
    public SplineFollower secondMirror;
    public AxisTracker firstTracker;
    public AxisTracker secondTracker;

    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !other.CompareTag(RacerTags.PlayerTag))
            return;
        GameObject racer = other.gameObject;
        var follower = RaceServices.FindFollower(racer) as SplineFollower;
        if (follower != null)
        {
            Mirror(firstMirror, follower);
            Mirror(secondMirror, follower);
        }
        Follow(firstTracker, other.transform, FirstTrackerAxis);
        Follow(secondTracker, other.transform, SecondTrackerAxis);
        bool duelHolds = HandToDuel();
        Debug.Log("PlayerMirrorTrigger: " + name + " hands " + racer.name + "'s " +
                  (follower != null && follower.spline != null ? follower.spline.name : "no lane") + " to " +
                  NameOf(firstMirror) + " and " + NameOf(secondMirror) + (duelHolds ? "; the duel holds them" : ""));
    }

    static void Mirror(SplineFollower mirror, SplineFollower follower)
    {
        if (mirror == null)
            return;
        mirror.spline = follower.spline;
        mirror.node = follower.node;
    }

    static void Follow(AxisTracker tracker, Transform target, int axis)
    {
        if (tracker == null)
            return;
        tracker.target = target;
        tracker.axis = axis;
    }

    bool HandToDuel()
    {
        GameObject holder = GameObject.Find(DuelObjectName);
        DuelRaceController duel = holder != null ? holder.GetComponent<DuelRaceController>() : null;
        if (duel == null)
            return false;
        duel.zoneObjectA = firstMirror != null ? firstMirror.gameObject : null;
        duel.zoneObjectB = secondMirror != null ? secondMirror.gameObject : null;
        return true;
    }

    static string NameOf(Component component)
    {
        return component != null ? component.name : "nothing";
    }
}
