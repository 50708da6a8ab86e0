using OrvexEngine;

// The menu's race launch, placed by the start scene: the race level the
// launch starts when it names none is the content's to say.
public sealed class RaceLaunchSetup : MonoBehaviour
{
    public string raceLevel = string.Empty;

    IRaceLaunchServices launch;

    public void Awake()
    {
        if (string.IsNullOrEmpty(raceLevel))
        {
            Debug.LogError("RaceLaunchSetup: no race level is named; the menu's launch starts no race");
            return;
        }
        launch = new LevelRaceLaunch(raceLevel);
        RaceLaunchServices.Current = launch;
    }

    public void OnDestroy()
    {
        if (launch != null && ReferenceEquals(RaceLaunchServices.Current, launch))
            RaceLaunchServices.Current = null;
    }
}
