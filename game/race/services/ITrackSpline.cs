using OrvexEngine;

// The lane spline of a loaded track segment: ordered nodes on one lane.
public interface ITrackSpline
{
    // 0, 1 or 2, from left to right.
    int LaneIndex { get; }
    // The next or previous node of a node; null past either end.
    ITrackNode Next(ITrackNode node);
    ITrackNode Previous(ITrackNode node);
    // The two consecutive nodes nearest to the position and the nearest
    // point on the segment between them.
    void NearestSegment(Vector3 position, out ITrackNode first, out ITrackNode second, out Vector3 point);
}

