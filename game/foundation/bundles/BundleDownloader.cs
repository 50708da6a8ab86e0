using System;
using System.Collections.Generic;
using OrvexEngine;

// Makes the downloadable asset bundles present before the game proper starts:
// fetches the content server's manifest, downloads what is missing or
// outdated into the versioned bundle cache and records the installed
// versions in the preferences store; offline it falls back to what an earlier
// run installed. The game's start-up waits for downloadsDone.
// BundleDownloaderManifest.cs: the manifest and the installed versions;
// BundleDownloaderRoutines.cs: start-up, fetch and download routines;
// BundleDownloaderChannel.cs: the native plug-in channel and its planner.
public sealed partial class BundleDownloader : SingletonBehaviour<BundleDownloader>
{
    public const int MaxActiveDownloads = 5;
    public const float ProbeSeconds = 10f;

    // How a routine waits a number of seconds; tests swap in their own clock.
    public static Func<float, object> Wait = seconds => new WaitForSeconds(seconds);

    public List<BundleGroup> groups = new List<BundleGroup>();
    readonly List<MissingBundle> pendingBundles = new List<MissingBundle>();
    readonly List<MissingBundle> failedBundles = new List<MissingBundle>();
    public GameObject loadingPanel;
    LoadingSpinner panelSpinner;
    readonly List<string> inProgressUrls = new List<string>();
    int totalCount;
    int doneCount;
    bool manifestLoaded;
    bool finished;
    // Set once the start's verify-and-download pass runs.
    bool passRunning;
    int activeDownloads;
    public bool clearCacheOnStart;
    bool updateInBackground;
    bool installStarted;
    // Checks of the connection that found it unreachable, on a first run.
    int failedChecks;
    // The offline message is shown once a run, the offline path taken once.
    bool offlineShown;
    bool wentOffline;
    // Failed downloads per bundle URL in this run.
    readonly Dictionary<string, int> bundleFailures = new Dictionary<string, int>();

    static int manifestVersion;
    static readonly Dictionary<string, int> primaryBundles = new Dictionary<string, int>();
    static readonly Dictionary<string, int> secondaryBundles = new Dictionary<string, int>();
    static readonly Dictionary<string, Dictionary<string, int>> categoryBundles =
        new Dictionary<string, Dictionary<string, int>>();
    static readonly List<string> availableCategories = new List<string>();
    static bool primaryReady, secondaryReady, versionReady, categoriesReady;
    static bool downloadsDone;
    static bool probeAnswered, probeReachable;

    public int TotalCount
    {
        get { return totalCount; }
    }

    public int DoneCount
    {
        get { return doneCount; }
    }

    public int ActiveDownloads
    {
        get { return activeDownloads; }
    }

    public static bool DownloadsDone
    {
        get { return downloadsDone; }
    }

    public static bool PrimaryReady
    {
        get { return primaryReady; }
    }

    public static bool SecondaryReady
    {
        get { return secondaryReady; }
    }

    public static bool VersionReady
    {
        get { return versionReady; }
    }

    public static bool CategoriesReady
    {
        get { return categoriesReady; }
    }

    public static IList<string> AvailableCategories
    {
        get { return availableCategories.AsReadOnly(); }
    }

    public static bool IsReachable
    {
        get { return probeAnswered && probeReachable; }
    }

    // Forgets the process-wide state of an earlier run (a restart, a test).
    public static void ClearState()
    {
        manifestVersion = 0;
        primaryBundles.Clear();
        secondaryBundles.Clear();
        categoryBundles.Clear();
        availableCategories.Clear();
        primaryReady = secondaryReady = versionReady = categoriesReady = false;
        downloadsDone = false;
        probeAnswered = probeReachable = false;
        ClearPluginChannel();
    }

    public override void Awake()
    {
        DontDestroyOnLoad(gameObject);
        base.Awake();
        if (BundleSettings.PluginChannelEnabled)
            ConnectPluginChannel();
    }

    public override void Start()
    {
        IBundleCache cache = FoundationServices.BundleCache;
        if (!BundleSettings.BundlesEnabled)
        {
            if (clearCacheOnStart && cache != null)
                cache.CleanCache();
            DestroyPanel();
            downloadsDone = true;
            gameObject.SetActive(false);
            return;
        }
        if (clearCacheOnStart)
        {
            if (cache != null)
                cache.CleanCache();
            PlayerPrefs.DeleteKey(InstalledMarkerKey);
            ForgetInstalledVersions();
        }
        if (loadingPanel != null)
        {
            panelSpinner = loadingPanel.GetComponent<LoadingSpinner>();
            if (panelSpinner != null)
                panelSpinner.speed = 35.0f;
        }
        StartCoroutine(StartupRoutine());
    }

    void Update()
    {
        UpdateProgressDisplay();
    }

    void UpdateProgressDisplay()
    {
        if (totalCount == 0)
            return;
        IDownloaderScreens screens = FoundationServices.DownloaderScreens;
        if (screens == null || !screens.IsProgressOpen)
            return;
        float percent = (float)doneCount / totalCount * 100f;
        screens.SetProgress(percent.ToString("0", System.Globalization.CultureInfo.InvariantCulture) + "%", (int)percent);
    }

    void DestroyPanel()
    {
        if (panelSpinner != null)
            Destroy(panelSpinner);
        if (loadingPanel != null)
            Destroy(loadingPanel);
        IDownloaderScreens screens = FoundationServices.DownloaderScreens;
        if (screens != null && screens.IsProgressOpen)
            screens.CloseProgress();
    }

    static void Log(string text)
    {
        Debug.Log("BundleDownloader: " + text);
    }

    static void LogError(string text)
    {
        Debug.LogError("BundleDownloader: " + text);
    }
}
