using OrvexEngine;

// The streamed-in track as the track objects ask after it.
public interface ITrackStreamer
{
    int LoadedSegmentCount { get; }
    bool IsActive(ITrackSpline spline);
    // The nearest lane spline of the loaded segment holding the position;
    // null while none is loaded there.
    ITrackSpline FindSpline(Transform transform);
}
