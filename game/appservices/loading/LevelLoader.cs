using System.Collections;
using OrvexEngine;

// Loads a level in the background and then frees what nothing uses any more.
// One instance; it lives across the switch so the routine can finish.
public sealed class LevelLoader : SingletonBehaviour<LevelLoader>
{
    public bool loading;

    public override void Awake()
    {
        base.Awake();
        if (Instance == this)
            DontDestroyOnLoad(gameObject);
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
