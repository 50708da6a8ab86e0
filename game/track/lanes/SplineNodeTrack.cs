using OrvexEngine;

// The node as the track objects read it: where it stands and its lane.
public partial class SplineNode : ITrackNode
{
    Transform ITrackNode.NodeTransform
    {
        get { return CachedTransform; }
    }

    ITrackSpline ITrackNode.Spline
    {
        get { return spline; }
    }
}
