using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Loads a level in the background and then frees what nothing uses any more.
// One instance; it lives across the switch so the routine can finish. While
// it lives it is the start-up loader's way to the front end.
public sealed class LevelLoader : SingletonBehaviour<LevelLoader>
{
    public bool loading;
    // A camera above every other that clears to the fader's dark colour:
    // the cover a launch or a covered level switch takes as it leaves a
    // screen, until the level it loads is in (a race level: until its racers
    // are up). It lives across the switch with the loader.
    public GameObject loadingCover;

    System.Action<string, List<string>, bool, bool> frontEndLoad;

    public override void Awake()
    {
        base.Awake();
        if (Instance != this)
            return;
        DontDestroyOnLoad(gameObject);
        if (loadingCover != null)
            DontDestroyOnLoad(loadingCover);
        frontEndLoad = LoadFrontEnd;
        LoaderServices.FrontEndLoad = frontEndLoad;
    }

    public override void OnDestroy()
    {
        // A duplicate that goes leaves the living loader's registration alone.
        if (frontEndLoad != null && LoaderServices.FrontEndLoad == frontEndLoad)
            LoaderServices.FrontEndLoad = null;
        base.OnDestroy();
    }

    // This loader takes one level: the front end's extra scenes are left out.
    void LoadFrontEnd(string level, List<string> extraScenes, bool hideFirst, bool reveal)
    {
        Debug.Log("LevelLoader: loading " + level);
        LoadLevel(level, hideFirst, reveal);
    }

    public bool Covered
    {
        get { return loadingCover != null && loadingCover.activeSelf; }
    }

    public void Cover()
    {
        if (loadingCover != null)
            loadingCover.SetActive(true);
    }

    public void Uncover()
    {
        if (loadingCover != null)
            loadingCover.SetActive(false);
    }

    // The cover is its caller's to take, before whatever it reads ahead of
    // the load: the first flag leaves it alone. With the second the cover
    // goes once the level is in, whose own first frame then shows.
    public Coroutine LoadLevel(string levelName, bool showLoadingScreen, bool hideLoadingScreenAtEnd)
    {
        return StartCoroutine(LoadRoutine(levelName, hideLoadingScreenAtEnd));
    }

    IEnumerator LoadRoutine(string levelName, bool uncover)
    {
        loading = true;
        yield return Application.LoadLevelAsync(levelName);
        if (uncover)
            Uncover();
        yield return Resources.UnloadUnusedAssets();
        loading = false;
    }
}
