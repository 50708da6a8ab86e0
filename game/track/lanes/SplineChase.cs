using OrvexEngine;

// A lane as a chased object's track: it starts at the lane's first node.
public partial class Spline : IChaseTrack
{
    public Transform PathPart
    {
        get
        {
            SplineNode first = GetFirstNode();
            return SplineNode.IsGone(first) ? null : first.transform;
        }
    }
}
