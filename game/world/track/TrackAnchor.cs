using OrvexEngine;

// The spawner's position projected onto its lane spline.
public sealed class TrackAnchor
{
    public ITrackNode first;
    public ITrackNode second;
    public Vector3 point;
    public Vector3 heightOffset;

    public TrackAnchor(Vector3 position, ITrackSpline spline)
    {
        spline.NearestSegment(position, out first, out second, out point);
        Vector3 offset = position - point;
        heightOffset = new Vector3(0f, offset.y, 0f);
    }
}
