using OrvexEngine;

// The segment of a lane nearest to a position and the nearest point on it.
public struct SplineProjection
{
    public SplineNode fromNode;
    public SplineNode toNode;
    public Vector3 point;

    public SplineProjection(SplineNode fromNode, SplineNode toNode, Vector3 point)
    {
        this.fromNode = fromNode;
        this.toNode = toNode;
        this.point = point;
    }
}
