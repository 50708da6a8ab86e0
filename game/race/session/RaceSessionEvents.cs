// Events the race session broadcasts while a race loads;
// the same texts wherever they are broadcast or heard.
public static class RaceSessionEvents
{
    public const string LoadingStarted = "RaceLoadingStarted";
    public const string LoadingFinished = "RaceLoadingFinished";
    // The race's scene is in place: tint zones collect their renderers.
    public const string SceneReady = "RaceSceneReady";
}
