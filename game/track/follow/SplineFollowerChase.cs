using System;
using OrvexEngine;

// The follower as a chased object runs it: onto a lane from the node nearest
// to where it stands (the lane's start when it was put there), and told when
// the lane runs out.
public partial class SplineFollower : IChaseFollower
{
    public void FollowTrack(IChaseTrack track)
    {
        var lane = track as Spline;
        SplineNode nearest = Spline.IsGone(lane) ? null : Spline.FindNearestNode(lane, CachedTransform.position, true, true);
        if (nearest == null)
        {
            Debug.LogError("SplineFollower " + name + ": no lane to follow");
            return;
        }
        SplineNode ahead = nearest.GetNextNode(false, false) ?? nearest;
        node = ahead;
        spline = ahead.spline;
        railPosition = nearest.Position;
        mergePoint = railPosition;
        merging = false;
        // Placed on its lane here: running must not merge it in again.
        attached = true;
        CachedTransform.position = railPosition;
    }

    public Action EndCallback
    {
        set { routeEndHandler = value; }
    }
}
