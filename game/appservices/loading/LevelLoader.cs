using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Loads a level in the background and then frees what nothing uses any more.
// One instance; it lives across the switch so the routine can finish. While
// it lives it is the start-up loader's way to the front end.
public sealed class LevelLoader : SingletonBehaviour<LevelLoader>
{
    public bool loading;

    System.Action<string, List<string>, bool, bool> frontEndLoad;

    public override void Awake()
    {
        base.Awake();
        if (Instance != this)
            return;
        DontDestroyOnLoad(gameObject);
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

    // There is no loading screen yet: its two flags are taken and left alone.
    public Coroutine LoadLevel(string levelName, bool showLoadingScreen, bool hideLoadingScreenAtEnd)
    {
        return StartCoroutine(LoadRoutine(levelName));
    }

    IEnumerator LoadRoutine(string levelName)
    {
        loading = true;
        yield return Application.LoadLevelAsync(levelName);
        yield return Resources.UnloadUnusedAssets();
        loading = false;
    }
}
