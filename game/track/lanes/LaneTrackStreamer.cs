using System.Collections.Generic;
using OrvexEngine;

// The streamed-in track as the track objects ask after it: the lane groups
// of the pieces laid so far that are still live and switched on (a piece
// back in its pool is not loaded), and their lanes as the active splines.
// As the spline set the guided movers follow, lane k is the lane k of the
// first loaded piece, going on through the pieces laid after it.
public sealed class LaneTrackStreamer : ITrackStreamer, ISplineSet
{
    readonly List<SplineGroup> segments = new List<SplineGroup>();

    public void Add(SplineGroup group)
    {
        if (!SplineGroup.IsGone(group) && !segments.Contains(group))
            segments.Add(group);
    }

    static bool IsLoaded(SplineGroup group)
    {
        return !SplineGroup.IsGone(group) && group.gameObject.activeInHierarchy;
    }

    public int LoadedSegmentCount
    {
        get
        {
            segments.RemoveAll(SplineGroup.IsGone);
            return segments.FindAll(IsLoaded).Count;
        }
    }

    public bool IsActive(ITrackSpline spline)
    {
        var lane = spline as Spline;
        return !Spline.IsGone(lane) && IsLoaded(lane.group) && segments.Contains(lane.group);
    }

    // The nearest lane of the loaded group the transform lies in; none while
    // no loaded group holds it.
    public ITrackSpline FindSpline(Transform transform)
    {
        if (transform == null)
            return null;
        foreach (SplineGroup group in segments)
        {
            if (!IsLoaded(group) || !transform.IsChildOf(group.transform))
                continue;
            return NearestLane(group, transform.position);
        }
        return null;
    }

    static Spline NearestLane(SplineGroup group, Vector3 position)
    {
        Spline best = null;
        float bestDistance = float.PositiveInfinity;
        foreach (Spline lane in group.splines)
        {
            if (Spline.IsGone(lane))
                continue;
            ITrackNode first;
            ITrackNode second;
            Vector3 point;
            lane.NearestSegment(position, out first, out second, out point);
            float d = first != null ? (point - position).sqrMagnitude : float.PositiveInfinity;
            if (d < bestDistance)
            {
                best = lane;
                bestDistance = d;
            }
        }
        return best;
    }

    public ITrackSpline SplineAt(int index)
    {
        foreach (SplineGroup group in segments)
            if (IsLoaded(group))
                return group.GetSpline(index);
        return null;
    }

    // The node of that lane in any loaded piece nearest to the position;
    // none farther than the search distance.
    public ITrackNode NearestNode(ITrackSpline spline, Vector3 position, float searchDistance)
    {
        if (spline == null)
            return null;
        int lane = spline.LaneIndex;
        SplineNode best = null;
        float bestDistance = searchDistance;
        foreach (SplineGroup group in segments)
        {
            if (!IsLoaded(group))
                continue;
            Spline own = group.GetSpline(lane);
            if (Spline.IsGone(own))
                continue;
            foreach (SplineNode node in own.nodes)
            {
                if (SplineNode.IsGone(node))
                    continue;
                float d = (node.Position - position).magnitude;
                if (d <= bestDistance)
                {
                    best = node;
                    bestDistance = d;
                }
            }
        }
        return best;
    }
}
