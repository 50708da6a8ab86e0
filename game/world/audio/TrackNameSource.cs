using OrvexEngine;

// Names the running race's track.
public class TrackNameSource : MonoBehaviour
{
    public Object referenceA;
    public Object referenceB;

    public static System.Func<string> CurrentTrackName = () => null;

    public string TrackName()
    {
        return CurrentTrackName() ?? string.Empty;
    }
}
