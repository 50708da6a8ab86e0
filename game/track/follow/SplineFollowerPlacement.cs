using OrvexEngine;

// What the start gate, the podium and the race session do with a follower
// beyond steering it: running and stopping, its speeds at once, its spot
// between nodes, and placing it on a lane or beside another follower.
public partial class SplineFollower : ILanePlacement, IRunningFollower
{
    static readonly System.Action<bool> NoTransitionHandler = left => { };

    // Stopping halves the current speed (SetFollowing).
    public void SetRunning(bool running)
    {
        SetFollowing(running);
    }

    // A stop trigger clears the flag alone: the speed stays as it was.
    public bool Running
    {
        get { return following; }
        set { following = value; }
    }

    public void ApplySpeed()
    {
        SnapSpeedToTarget();
    }

    public float GetSegmentFraction()
    {
        return Mathf.Clamp(GetSegmentProgress(), 0f, 0.999f);
    }

    public int NodeIndex
    {
        get { return HasNode ? node.Index : 0; }
    }

    // Lanes counted by their ids, so a group's gaps count too.
    public int LaneCount
    {
        get
        {
            SplineGroup group = Spline.IsGone(spline) ? null : spline.group;
            if (SplineGroup.IsGone(group))
                return 0;
            int highest = -1;
            foreach (Spline lane in group.splines)
                if (!Spline.IsGone(lane))
                    highest = Mathf.Max(highest, lane.id);
            return highest + 1;
        }
    }

    // The lane of the follower's own group; the node index and the fraction
    // as NodeIndex and GetSegmentFraction tell them (the node ahead, the way
    // from the node before it), so a follower placed with another's comes
    // to the same spot, and the steps move it on from there.
    public void PlaceOnLane(int lane, int nodeIndex, int steps, float fraction)
    {
        SplineGroup group = Spline.IsGone(spline) ? null : spline.group;
        Spline target = SplineGroup.IsGone(group) ? null : group.GetSpline(lane);
        if (target == null)
        {
            Debug.LogError("SplineFollower " + name + ": no lane " + lane + " to place on");
            return;
        }
        if (nodeIndex < 0 || nodeIndex >= target.nodes.Count)
        {
            Debug.LogError("SplineFollower " + name + ": no node " + nodeIndex + " on the lane to place on");
            return;
        }
        PlaceFrom(target.nodes[nodeIndex], nodeIndex, steps, fraction);
    }

    // A follower of another kind has no lane to take: nothing changes.
    public void TakeLaneOf(ILanePlacement other, Vector3 trackPosition)
    {
        var leader = other as SplineFollower;
        if (leader == null || !leader.HasNode)
            return;
        TakeTrackOf(leader, trackPosition);
        targetSpeed = leader.targetSpeed;
        attached = false;
    }

    // The leader's lane and node, the rail at the position, no merge.
    void TakeTrackOf(SplineFollower leader, Vector3 rail)
    {
        spline = leader.spline;
        node = leader.node;
        railPosition = rail;
        mergePoint = rail;
        merging = false;
    }

    // The road under the follower was laid anew: it rides on from where it
    // is, on the lane of that id of the group now under it, heading for
    // that lane's next node ahead.
    public bool MoveOntoGroup(SplineGroup group, int laneId)
    {
        Spline lane = SplineGroup.IsGone(group) ? null : group.GetSpline(laneId);
        SplineNode nearest = lane != null ? Spline.FindNearestNode(lane, CachedTransform.position, false, true) : null;
        if (nearest == null)
        {
            Debug.LogError("SplineFollower " + name + ": no lane " + laneId + " on the road laid under it");
            return false;
        }
        node = nearest;
        spline = lane;
        return AdvanceNode();
    }

    public float CurrentSpeed
    {
        get { return speed; }
    }

    public void ResetSpeed(float value)
    {
        ResetSpeed(value, speedLocked);
    }

    public float Advance(Vector3 offset)
    {
        return Move(offset, Vector3.zero, NoTransitionHandler);
    }

    public void FollowTrackOf(ILanePlacement other)
    {
        var leader = other as SplineFollower;
        if (leader == null || !leader.HasNode)
            return;
        TakeTrackOf(leader, leader.node.Position);
        CachedTransform.position = railPosition;
    }

    public void ClearOffsets()
    {
        lastOffset = Vector3.zero;
        mergeOffset = Vector3.zero;
    }
}
