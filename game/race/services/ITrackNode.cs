using OrvexEngine;

// A node of a lane spline.
public interface ITrackNode
{
    Transform NodeTransform { get; }
    ITrackSpline Spline { get; }
}
