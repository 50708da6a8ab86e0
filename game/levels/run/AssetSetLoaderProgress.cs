using OrvexEngine;

// How far along the track each racer is, and the leader's share of it that
// the progress meters show.
public partial class AssetSetLoader
{
    public TrackPath trackPath;
    public float bestProgress = -float.MaxValue;
    public Vector3 leaderPosition;

    // The leader at the moment the track is ready: the racer furthest along.
    void FindLeader()
    {
        trackPath = GetComponent<TrackPath>();
        startPosition = transform.position;
        bestProgress = -float.MaxValue;
        for (int i = 0; i < SelectionController.activeCount; ++i)
        {
            GameObject racer = GetRacer(i);
            float progress = GetProgressOf(racer);
            if (racer == null || progress <= bestProgress)
                continue;
            bestProgress = progress;
            leaderPosition = racer.transform.position;
        }
    }

    // The share of the track before the racer's segment plus the share of
    // its segment before the racer's node; -1 when it is not on the track.
    public float GetProgressOf(GameObject racer)
    {
        if (racer == null || trackPath == null || trackPath.SegmentCount == 0)
            return -1f;
        ILaneFollower found = RaceServices.FindFollower(racer);
        if (found == null && racer == RaceSession.PlayerObject)
            found = RaceSession.PlayerNode;
        var follower = found as SplineFollower;
        if (follower == null || Spline.IsGone(follower.spline) || SplineNode.IsGone(follower.node))
            return -1f;
        int segment = trackPath.IndexOf(((ILaneFollower)follower).CurrentSegment);
        int points = follower.spline.nodes.Count;
        if (segment < 0 || points == 0)
            return -1f;
        float count = trackPath.SegmentCount;
        return segment / count + (float)follower.node.Index / points / count;
    }

    // Ahead of the leader found at the start, the racer's progress leans
    // towards its distance from the start measured against the leader's.
    public float GetLeaderFraction(GameObject racer)
    {
        float progress = GetProgressOf(racer);
        if (trackPath == null || racer == null || progress <= bestProgress)
            return progress;
        float leaderDistance = Vector3.Distance(leaderPosition, startPosition);
        if (leaderDistance <= 0f)
            return progress;
        // Past the leader's distance counts as all of it: never beyond the finish.
        float fraction = Mathf.Clamp01(Vector3.Distance(racer.transform.position, startPosition) / leaderDistance);
        return Mathf.Lerp(progress, bestProgress + (1f - bestProgress) * fraction, fraction);
    }
}
