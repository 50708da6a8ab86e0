using OrvexEngine;

// The race session's level loads in a level run on its own, which has
// neither the menu level nor the intermediate level of the game's switch:
// the pause menu's race again (which leaves through the menu, whose launch
// panel would race it again) loads the running level afresh; any other way
// to the menu ends the run, as there is nothing to go back to; a named
// level loads at once. What the level keeps across loads (its routine
// scheduler) goes first: the level loaded brings its own.
public static class LevelAloneExits
{
    // The engine's level load and the application's end; tests stand in.
    public static System.Action<string> LoadLevel = Application.LoadLevel;
    public static System.Action Quit = Application.Quit;

    public static void Plug()
    {
        RaceSession.LoadLevel = Load;
    }

    public static void Load(string level, string[] extras, bool cover, bool uncover)
    {
        if (level != Loader.MenuSceneName)
        {
            Debug.Log("LevelAloneExits: loading " + level);
            LoadAfresh(level);
            return;
        }
        if (RaceLaunchServices.RetryPending)
        {
            RaceLaunchServices.RetryPending = false;
            string again = RaceSession.RaceLevelName();
            Debug.Log("LevelAloneExits: no menu to race again from; " + again + " loads afresh");
            LoadAfresh(again);
            return;
        }
        Debug.Log("LevelAloneExits: no menu to return to; the run ends");
        Quit();
    }

    // At once: the level's scheduler wakes in the same frame as the load.
    static void LoadAfresh(string level)
    {
        if (CoroutineScheduler.Exists)
            Object.DestroyImmediate(CoroutineScheduler.Instance.gameObject);
        LoadLevel(level);
    }
}
