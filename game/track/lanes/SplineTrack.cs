using OrvexEngine;

// The lane as the track objects (coin rows) read it: its nodes in order,
// going on into the same lane of the neighbouring sections (so a row can
// run across a piece's end), and the segment of its own nodes nearest to a
// position.
public partial class Spline : ITrackSpline
{
    int ITrackSpline.LaneIndex
    {
        get { return id; }
    }

    ITrackNode ITrackSpline.Next(ITrackNode node)
    {
        return NeighbourOf(node, 1);
    }

    ITrackNode ITrackSpline.Previous(ITrackNode node)
    {
        return NeighbourOf(node, -1);
    }

    // None for a node of another lane or past the ends of the laid track.
    SplineNode NeighbourOf(ITrackNode node, int step)
    {
        var own = node as SplineNode;
        if (SplineNode.IsGone(own) || own.spline != this)
            return null;
        SplineNode found = step > 0 ? GetNextNode(own, false, false) : GetPreviousNode(own);
        return found == own ? null : found;
    }

    // The nearer of the segments before and after the nearest node; a lane
    // of one node answers that node twice.
    public void NearestSegment(Vector3 position, out ITrackNode first, out ITrackNode second, out Vector3 point)
    {
        SplineNode nearest = NearestOwnNode(position);
        first = nearest;
        second = nearest;
        point = nearest != null ? nearest.Position : position;
        if (nearest == null)
            return;
        int index = nodes.IndexOf(nearest);
        SplineNode before = NodeAt(index - 1);
        SplineNode after = NodeAt(index + 1);
        float best = float.PositiveInfinity;
        if (after != null)
        {
            Vector3 p = new LineSegment(nearest.Position, after.Position).ClosestPoint(position);
            best = (position - p).sqrMagnitude;
            first = nearest;
            second = after;
            point = p;
        }
        if (before != null)
        {
            Vector3 p = new LineSegment(before.Position, nearest.Position).ClosestPoint(position);
            if ((position - p).sqrMagnitude < best)
            {
                first = before;
                second = nearest;
                point = p;
            }
        }
    }

    SplineNode NearestOwnNode(Vector3 position)
    {
        SplineNode best = null;
        float bestDistance = float.PositiveInfinity;
        foreach (SplineNode node in nodes)
        {
            if (SplineNode.IsGone(node))
                continue;
            float d = (node.Position - position).sqrMagnitude;
            if (d < bestDistance)
            {
                best = node;
                bestDistance = d;
            }
        }
        return best;
    }
}
