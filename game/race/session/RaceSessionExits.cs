using System.Collections;
using OrvexEngine;

// The ways out of a race that load another level: to a given level, back to
// the menu (through the results and the release of the race's bundles), a
// restart, and the reload of the save followed by a tile-set transition.
// Each lets go of the race's bundles before the level changes; in a race of
// two devices each first ends the session with the other, which hears this
// player leave and races on alone.
public partial class RaceSession
{
    // Broadcast (no arguments) when the player quits the race for the menu.
    public const string QuitEvent = "RaceQuit";
    // Broadcast with the boxed keep-downloads flag when the results show.
    public const string ResultsShownEvent = "RaceResultsShown";
    // A restart goes through the menu, with its background scene.
    public const string RestartExtraScene = Loader.MenuExtraSceneName;
    public const int ReleasedBundleLevel = 3;
    public const float ResultRevealSeconds = 1.0f;
    public const float ResultsWaitSeconds = 1.25f;
    public const float ReloadWaitSeconds = 0.15f;
    public const float TransitionWaitSeconds = 0.5f;

    // The race's next transition is the first of its level.
    public static bool firstLoad;
    // The race was left for the menu; the menu shows its return.
    public static bool menuReturn;

    // The scene loader: (level, extra scenes, cover while loading, uncover at
    // the end). By default the level switch through the intermediate level
    // on the scheduler's object, which outlives the level.
    public static System.Action<string, string[], bool, bool> LoadLevel = SwitchThroughIntermediateLevel;
    // Lets go of the animator controllers the race cached (keep the menu's).
    public static System.Action<bool> ReleaseAnimatorControllers = keepMenu => { };
    // Destroys the race's competitors; the race population plugs it in.
    public static System.Action DestroyCompetitors = () => { };
    // The next menu show presents the featured model; the menu plugs it in.
    public static System.Action<bool> SetFeaturedModelPending = pending => { };

    static void SwitchThroughIntermediateLevel(string level, string[] extras, bool cover, bool uncover)
    {
        if (!CoroutineScheduler.Exists)
        {
            Debug.LogError("RaceSession: no scheduler to load " + level + " from");
            return;
        }
        GameObject host = CoroutineScheduler.Instance.gameObject;
        GameFlowBehaviour flow = host.GetComponent<GameFlowBehaviour>();
        if (flow == null)
            flow = host.AddComponent<GameFlowBehaviour>();
        flow.SwitchLevelWithAdditives(level, extras, cover, uncover);
    }

    // The bundle cache lets go of what the race loaded; nothing without one.
    IEnumerator ReleaseBundles(bool loaded, bool tileset, bool objects)
    {
        if (SingletonBehaviour<BundleCache>.Exists)
            yield return StartCoroutine(SingletonBehaviour<BundleCache>.Instance.CreateReleaseRoutine(loaded, tileset, objects));
    }

    static void ResetPieces(bool recycle)
    {
        if (SingletonBehaviour<IndexedChoice>.Exists)
            SingletonBehaviour<IndexedChoice>.Instance.ClearSections(recycle);
    }

    public IEnumerator ExitToLevel(string level, string[] extraScenes, string modelName)
    {
        Debug.Log("RaceSession: leaving for " + level);
        EndTwoPlayerRace();
        Debug.Log("RaceSession: releasing the race's bundles");
        yield return StartCoroutine(ReleaseBundles(false, false, true));
        if (modelName != null)
            ModelPresenter.pendingScreenName = modelName;
        AssetBundleLoader.UnloadBundlesAtOrBelow(ReleasedBundleLevel);
        ReleaseAnimatorControllers(false);
        LoadLevel(level, extraScenes, true, true);
    }

    public IEnumerator QuitToMenu(ResultReveal result)
    {
        Debug.Log("RaceSession: quitting to the menu");
        GameTimedEventServices.DropCurrentEvent();
        EndTwoPlayerRace();
        countdownReleasesRace = false;
        StartCoroutine(ShowResultsAndRelease(result, true));
        EventBus.Broadcast(QuitEvent);
        // The racers go with the race's bundles: the fader covers the race
        // first, so that no frame shows the road without them.
        IEnumerator cover = LaneServices.FadeBegin();
        if (cover != null)
            yield return StartCoroutine(cover);
        yield return StartCoroutine(ReleaseBundles(false, false, true));
        menuReturn = true;
        MarkTheMapsReturn();
        firstLoad = false;
        racePhase = 5;
        DestroyCompetitors();
        AssetBundleLoader.UnloadBundlesAtOrBelow(ReleasedBundleLevel);
        ReleaseAnimatorControllers(false);
        LoadLevel(MenuSceneName, new string[0], true, false);
    }

    // A race a node of the map launched, once it began, returns to the
    // map's return panel, which the map shows the next time it opens. Set
    // as the race is left for the menu, either way: the race's state is
    // reset, the flag with it, as a race starts.
    static void MarkTheMapsReturn()
    {
        if (!RaceLaunchServices.StartedFromMap || RaceState.raceStartTime <= 0f)
            return;
        RaceState.uiFlag = true;
        Debug.Log("RaceSession: back to the map's return panel");
    }

    // The game's return routine: the session's own way back to the menu,
    // on the session, which stays until the menu level replaces it. The
    // starter's flag (true from a race's end) changes nothing here.
    public static void ReturnToMenu(bool flag)
    {
        if (!SingletonBehaviour<RaceSession>.Exists)
        {
            Debug.LogError("RaceSession: no race session to return to the menu from");
            return;
        }
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        session.StartCoroutine(session.QuitToMenu(null));
    }

    public IEnumerator ShowResultsAndRelease(ResultReveal result, bool keepDownloads)
    {
        StartCoroutine(RaceLevelLoader.ReleaseUnused());
        SaveManager.SaveEverything();
        EventBus.Broadcast(ResultsShownEvent, keepDownloads);
        if (result != null)
            result.Play(ResultRevealSeconds);
        yield return new WaitForSeconds(ResultsWaitSeconds);
        EventBus.Broadcast(RaceLeavingEvent);
        ResetPieces(false);
        racing = false;
        DestroyCompetitors();
        AssetBundleLoader.UnloadBundlesAtOrBelow(ReleasedBundleLevel);
        yield return StartCoroutine(ReleaseBundles(!keepDownloads, !keepDownloads, true));
    }

    public IEnumerator RestartLevel(bool showFeaturedModel)
    {
        EndTwoPlayerRace();
        ResetPieces(false);
        yield return StartCoroutine(ReleaseBundles(false, false, true));
        SetFeaturedModelPending(showFeaturedModel);
        MarkTheMapsReturn();
        LoadLevel(MenuSceneName, new[] { RestartExtraScene }, true, false);
    }

    // The level the race runs in; tests stand in for it.
    public static System.Func<string> RaceLevelName = () => Application.loadedLevelName;

    // The start-up loader has run all its steps; tests stand in for it.
    public static System.Func<bool> LoaderReady = () => Loader.IsLoaded;

    public IEnumerator CreateWaitForLoader()
    {
        return WaitForLoader();
    }

    IEnumerator WaitForLoader()
    {
        while (!LoaderReady())
            yield return new WaitForEndOfFrame();
        StartCoroutine(ReloadAndTransition());
    }

    // A race already begun has counted its start (and maybe more) since the
    // last save; reading the save again would drop that, so it is kept.
    void ReloadUnlessBegun()
    {
        if (raceBegun)
        {
            Debug.Log("RaceSession: the race has begun; its counts are kept, the save is not read again");
            return;
        }
        // What the missions set up since the level woke is only owed during
        // a race: written first, or reading the save again would drop it.
        if (MissionSaves.WriteOwed())
            Debug.Log("RaceSession: the missions' owed save written before the save is read again");
        SaveManager.Load();
    }

    // The save is read again, then the level's tile set is brought in; the
    // transition runs on its own.
    public IEnumerator ReloadAndTransition()
    {
        yield return new WaitForSeconds(ReloadWaitSeconds);
        ReloadUnlessBegun();
        yield return new WaitForSeconds(TransitionWaitSeconds);
        PlayerSaveData data = SaveManager.Data;
        CountedItem item = data != null ? CountedItemCatalog.TryGetItem(data.GetSelectionNameOrDefault()) : null;
        // An item that names no level (only its music, say) is no level item.
        string levelName = item != null && !string.IsNullOrEmpty(item.levelName) ? item.levelName : null;
        TilesetTransitionManager manager = SingletonBehaviour<TilesetTransitionManager>.Exists
            ? SingletonBehaviour<TilesetTransitionManager>.Instance : null;
        // A level that lays its own road (no level item) cannot lay it again
        // at the grid: a race again on it loads the level afresh.
        if (levelName == null && raceReady && manager != null)
        {
            Debug.Log("RaceSession: the race again on a new " + RaceLevelName());
            // The new race counts from nothing, for the same content.
            LoadoutCheck.CheckForRace(data != null ? data.GetSelectionNameOrDefault() : PlayerSaveData.DefaultSelectionName, true);
            yield return StartCoroutine(ExitToLevel(RaceLevelName(), new string[0], null));
            yield break;
        }
        // A selection without a level item races on the set the manager
        // holds; a first load names none, its set is already requested.
        string tileset = levelName ?? (manager != null ? manager.CurrentTileset : null);
        if (manager == null || (string.IsNullOrEmpty(tileset) && !firstLoad))
        {
            Debug.LogError("RaceSession: no level or tile-set manager to reload into");
            yield break;
        }
        manager.StartCoroutine(manager.TransitionRoutine(tileset ?? string.Empty, false, firstLoad));
    }
}
