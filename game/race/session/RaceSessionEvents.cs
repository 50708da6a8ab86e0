// Events the race session broadcasts while a race loads;
// the same texts wherever they are broadcast or heard.
public static class RaceSessionEvents
{
    public const string LoadingStarted = "RaceLoadingStarted";
    public const string LoadingFinished = "RaceLoadingFinished";
    // The race's scene is in place: tint zones collect their renderers.
    public const string SceneReady = "RaceSceneReady";
    // A tile set switched in the middle of a race has its road laid ahead
    // of the racers: what covered the race for the switch may come off.
    public const string TrackStands = "RaceTrackStands";
}
