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
    // The cover's own plane in its dark colour, which fades in over the
    // screen that is left, and the line it shows once it is up.
    public Renderer coverVeil;
    public GameObject coverLine;
    public float coverFadeSeconds = 0.3f;

    System.Action<string, List<string>, bool, bool> frontEndLoad;
    // Each take of the cover counts: a level that takes it as it wakes keeps
    // it from the load that brought it in.
    int coverTakes;
    // A fade under way stops when the cover is taken or dropped at once.
    int fadeGeneration;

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

    // Up and opaque, with no fade under way.
    public bool FullyCovered
    {
        get { return Covered && !fading; }
    }

    bool fading;

    public void Cover()
    {
        ++coverTakes;
        ++fadeGeneration;
        ShowCover(true);
    }

    public void Uncover()
    {
        ++fadeGeneration;
        fading = false;
        if (loadingCover != null)
            loadingCover.SetActive(false);
    }

    // The cover fades in over what the screen shows, from the given
    // darkness (what already dims the screen), then stands as Cover leaves
    // it. Already up, it stays; without its plane it comes at once.
    public IEnumerator FadeInCover(float fromAlpha = 0f)
    {
        if (Covered)
            yield break;
        Camera camera = loadingCover != null ? loadingCover.GetComponent<Camera>() : null;
        if (coverVeil == null || camera == null || coverFadeSeconds <= 0f)
        {
            Cover();
            yield break;
        }
        ++coverTakes;
        int generation = ++fadeGeneration;
        fading = true;
        // The screen left stays drawn under the plane as it darkens.
        camera.clearFlags = CameraClearFlags.Depth;
        fromAlpha = Mathf.Clamp01(fromAlpha);
        SetVeilAlpha(fromAlpha);
        coverVeil.gameObject.SetActive(true);
        if (coverLine != null)
            coverLine.SetActive(false);
        loadingCover.SetActive(true);
        float elapsed = 0f;
        while (elapsed < coverFadeSeconds)
        {
            yield return null;
            if (generation != fadeGeneration)
                yield break;
            elapsed += Time.deltaTime;
            SetVeilAlpha(Mathf.Lerp(fromAlpha, 1f, elapsed / coverFadeSeconds));
        }
        fading = false;
        ShowCover(false);
    }

    // The standing cover: the camera's own clear, the line over it.
    void ShowCover(bool stopFade)
    {
        if (stopFade)
            fading = false;
        if (loadingCover == null)
            return;
        Camera camera = loadingCover.GetComponent<Camera>();
        if (camera != null)
            camera.clearFlags = CameraClearFlags.SolidColor;
        if (coverVeil != null)
            coverVeil.gameObject.SetActive(false);
        if (coverLine != null)
            coverLine.SetActive(true);
        loadingCover.SetActive(true);
    }

    // The plane's darkness as last set.
    public float VeilAlpha { get; private set; }

    void SetVeilAlpha(float alpha)
    {
        VeilAlpha = alpha;
        Material material = coverVeil.sharedMaterial != null ? coverVeil.material : null;
        if (material == null)
            return;
        Color colour = material.color;
        colour.a = alpha;
        material.color = colour;
    }

    // With the first flag the cover comes before the load, unless it is
    // already up (its caller's, taken before whatever it read ahead of the
    // load); a cover this load took goes once the level is in, unless the
    // level took it over as it woke. With the second the cover goes once
    // the level is in, whoever took it, and the level's own first frame
    // then shows.
    public Coroutine LoadLevel(string levelName, bool showLoadingScreen, bool hideLoadingScreenAtEnd)
    {
        return StartCoroutine(LoadRoutine(levelName, showLoadingScreen, hideLoadingScreenAtEnd));
    }

    IEnumerator LoadRoutine(string levelName, bool hideFirst, bool uncover)
    {
        loading = true;
        bool tookCover = false;
        // A screen left by a load is mostly covered already (the launch's
        // fade, a race's own fader): the cover comes at once, costing no frame.
        if (hideFirst && !Covered)
        {
            Cover();
            tookCover = Covered;
        }
        int takesBefore = coverTakes;
        yield return Application.LoadLevelAsync(levelName);
        if (uncover || tookCover && coverTakes == takesBefore)
            Uncover();
        yield return Resources.UnloadUnusedAssets();
        loading = false;
    }
}
