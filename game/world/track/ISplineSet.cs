using OrvexEngine;

// The lane splines of the streamed-in track, by index.
public interface ISplineSet
{
    ITrackSpline SplineAt(int index);
    // The node of the spline nearest to the position within the search
    // distance; null when none lies that close.
    ITrackNode NearestNode(ITrackSpline spline, Vector3 position, float searchDistance);
}
