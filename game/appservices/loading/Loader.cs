using System.Collections.Generic;
using OrvexEngine;
using WyndleUtils;

// The start scene's component that takes the game from launch to the menu:
// it prepares the device, shows the splash images, runs the load steps one
// at a time (LoadStepOrder), queues the follow-up routines on the scheduler's
// channels (LoadFollowUps), and marks the game loaded. A failed step ends the
// pass; the start level is reloaded and the pass starts again from the first
// step. The routines are in LoaderRoutines.cs.
//
// The loader lives on the persistent object (or under it), which survives the
// reload; the start level's own copy removes itself as a second singleton.
public sealed partial class Loader : SingletonBehaviour<Loader>
{
    // The game's load is complete: sent once a load pass succeeds (the
    // analytics' game_loaded follows it).
    public const string LoadedEventName = "LoadingComplete";
    // A race scene is ready: its racers are placed and enough of its road is
    // laid. The race's set-up sends it each time it runs, again after a
    // tile-set switch in mid-race, so it is not the game's load.
    public const string RaceReadyEventName = "RaceSceneReady";
    public const string StartedEventName = "GameStarted";
    public const string LaunchCountKey = "launch_count";
    public const string MenuSceneName = "Menu";
    public const string MenuExtraSceneName = "MenuBackground";
    public const string AlertTitleKey = "old_device_title";
    public const string AlertMessageKey = "old_device_message";
    public const string AlertButtonKey = "old_device_button";
    public const string LoadingTextKey = "loading_text";
    public const int WarmUpFontSize = 100;
    public const float WarmUpCharacterSize = 0.508f;
    // The session mode the front end starts in.
    public static int SessionMode;

    static bool isLoaded;
    static bool cacheCleaned;

    public string loadedLevelName;
    public string persistentObjectName = "Persistent";
    public string secondaryObjectName = "StartScene";
    public GameObject persistentObject;
    public GameObject secondaryObject;
    public Font[] warmUpFonts = new Font[0];
    public LocalizedTextMesh loadingText;
    public Renderer splashA;
    public Renderer splashB;
    public Renderer splashC;
    public Color splashTint = Color.white;
    public float splashSeconds = 4.0f;
    public float failedStepDelay = 5.0f;
    public bool keepBundleCache = true;
    public bool loadingStarted;
    public bool reloading;
    public bool splashDone;

    readonly List<ILoadable> loadables = new List<ILoadable>();
    float progress;

    public static bool IsLoaded
    {
        get { return isLoaded; }
    }

    // The price and shop loads queued on their channel are still running.
    public static bool IsStoreLoadRunning
    {
        get { return CoroutineScheduler.Exists && CoroutineScheduler.Instance.IsChannelBusy(LoadFollowUps.StoreChannel); }
    }

    // A fresh process's state (tests).
    public static void ResetLoadState()
    {
        isLoaded = false;
        cacheCleaned = false;
    }

    public bool IsBusy
    {
        get { return loadingStarted || reloading; }
    }

    // The share of steps done in the pass, 0 to 1.
    public float Progress
    {
        get { return progress; }
    }

    public IList<ILoadable> Loadables
    {
        get { return loadables; }
    }

    public override void Start()
    {
        if (!ReferenceEquals(Instance, this))
            return;
        WarmUpFonts();
        Application.targetFrameRate = DeviceFacts.TargetFrameRateFor(DeviceFacts.Generation());
        if (LoaderServices.StartCloudServices != null)
            LoaderServices.StartCloudServices();
        // The network probe of the text pack and the bundles, a start-up
        // step's: its limit in game time, so a slow machine waits no longer.
        FoundationServices.NetworkCheck = (limit, success, failure) =>
            TimedRoutineFactory.CreateInGameTime(limit, () => success(), () => failure());
        DeviceFacts.SetSleepTimeout(0);
        StartLoading();
    }

    // Each font renders the loading text once, so that its glyph texture is
    // built before the first screen needs it; the text is cleared afterwards.
    public void WarmUpFonts()
    {
        if (loadingText == null)
            return;
        TextMesh mesh = loadingText.GetComponent<TextMesh>();
        foreach (Font font in warmUpFonts ?? new Font[0])
        {
            if (mesh != null)
            {
                mesh.fontSize = WarmUpFontSize;
                mesh.characterSize = WarmUpCharacterSize;
                mesh.font = font;
            }
            // The same key again renders nothing by itself.
            bool same = loadingText.Key == LoadingTextKey;
            loadingText.Key = LoadingTextKey;
            if (same || loadingText.TextMesh == null)
                loadingText.Refresh();
        }
        loadingText.Key = string.Empty;
    }

    public void StartLoading()
    {
        CleanCacheOnce();
        if (loadingStarted)
            return;
        loadingStarted = true;
        Log("start-up: loading starts");
        loadedLevelName = Application.loadedLevelName;
        persistentObject = GameObject.Find(persistentObjectName);
        if (persistentObject == null)
            WyndleLog.Log("start-up: no object named " + persistentObjectName, LogChannel.Scene.ToString());
        secondaryObject = GameObject.Find(secondaryObjectName);
        if (persistentObject != null)
            DontDestroyOnLoad(persistentObject);
        if (secondaryObject != null)
            DontDestroyOnLoad(secondaryObject);
        StartCoroutine(MainRoutine());
    }

    public void Restart()
    {
        if (IsBusy)
            return;
        reloading = true;
        StartCoroutine(ReloadRoutine());
    }

    public void CleanCacheOnce()
    {
        if (keepBundleCache || !Debug.isDebugBuild || cacheCleaned)
            return;
        WyndleLog.Log("start-up: clearing the bundle cache", LogChannel.Cache.ToString());
        Caching.CleanCache();
        cacheCleaned = true;
    }

    public void BuildLoadables()
    {
        loadables.Clear();
        LoadStepOrder.Fill(loadables);
    }

    public void OnLoadComplete()
    {
        DevicePreferences.SetInt(LaunchCountKey, PlayerPrefs.GetInt(LaunchCountKey, 0) + 1);
        PlayerSaveData data = SaveManager.Data;
        EventBus.Broadcast(StartedEventName, data != null ? data.counterA : 0, data != null ? data.counterB : 0);
        EventBus.Broadcast(LoadedEventName);
    }

    public void DestroySplash()
    {
        foreach (Renderer splash in new[] { splashB, splashA, splashC })
        {
            if (splash == null)
                continue;
            Material material = splash.sharedMaterial;
            if (material != null)
            {
                if (material.mainTexture != null)
                    Resources.UnloadAsset(material.mainTexture);
                Destroy(material);
            }
            Destroy(splash.gameObject);
        }
        Resources.UnloadUnusedAssets();
    }

    static void Log(string text)
    {
        WyndleLog.Log(text, LogChannel.Startup.ToString());
    }

    static void LogError(string text)
    {
        WyndleLog.LogError(text, LogChannel.Startup.ToString());
    }
}
