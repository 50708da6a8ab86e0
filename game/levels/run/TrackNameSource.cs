using OrvexEngine;

// Names the running race's track.
public class TrackNameSource : MonoBehaviour
{
    public Object referenceA;
    public Object referenceB;

    // The race session's current track; none without a session.
    public static System.Func<string> CurrentTrackName = () =>
        SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance.trackName : null;

    public string TrackName()
    {
        return CurrentTrackName() ?? string.Empty;
    }
}
