using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using OrvexEngine;

// Owns the cloud client's lifetime on the script side: starts it when its
// object wakes, pumps it every frame, reports pause and resume, and tears
// it down at quit. Put it on an object that survives scene loads.
public class HalveryManager : MonoBehaviour
{
    public HalveryAppSettings appSettings;
    public HalveryAppCredentials appCredentials;
    public HalverySocialNetworkSettings socialNetworks;
    public bool silentInEditor = true;
    public int logLevel = 0;
    public float lastUpdateTime = 0;

    static bool initialized;
    public static HalveryAppSettings appSettingsOverride;
    public static HalveryAppCredentials appCredentialsOverride;

    // Identity server base address of each environment (0 live, 1 staging,
    // 2 development), chosen when the build is configured.
    public static readonly string[] serverUrls =
    {
        HalveryServerAddresses.Live,
        HalveryServerAddresses.Staging,
        HalveryServerAddresses.Development,
    };

    // An https address that takes the place of every environment's built-in
    // one (a local cloud on a port of its own); null or empty keeps them.
    public static string serverUrlOverride;

    static readonly string[] definitionCodes = { "", "sd", "hd" };

    static readonly string[] serviceComponentNames =
    {
        "HalveryNotificationService", "HalveryPayment", "HalveryAds", "HalveryMessaging",
        "HalveryMatchmaker", "HalveryMailbox", "HalveryLeaderboard", "HalveryFlow",
        "HalverySocialManager", "HalveryStorage", "HalveryAssets", "HalveryChannel",
        "HalveryFriends", "HalveryFriendsStore",
    };

    const string AlwaysAddedComponent = "HalveryShutdownHook";
    const string PauseEvent = "app_pause";
    const string ResumeEvent = "app_resume";

    static Dictionary<string, bool> serviceSettings;

    [DllImport("__Internal")]
    static extern void _halvery_initializeSdk(ref IdentityParams parameters, bool analyticsEnabled,
                                              string publisherName, string productName, string absolutePath);

    [DllImport("__Internal")]
    static extern void _halvery_setSocialNetworks(int[] networks, int count);

    [DllImport("__Internal")]
    static extern void _halvery_update(float elapsedSeconds);

    [DllImport("__Internal")]
    static extern void _halvery_channel_setCachedUrlProtocol(bool on);

    [DllImport("__Internal")]
    static extern void _halvery_activate(bool active);

    [DllImport("__Internal")]
    static extern void _halvery_destroySdk();

    public static bool IsInitialized { get { return initialized; } }

    public HalveryAppCredentials AppCredentials
    {
        get { return appCredentialsOverride ?? appCredentials; }
    }

    public static Dictionary<string, bool> ServiceSettings
    {
        get
        {
            if (serviceSettings == null)
                serviceSettings = LoadServiceSettings();
            return serviceSettings;
        }
    }

    void Awake()
    {
        HalveryLog.level = logLevel;
        HalveryLog.Log("HalveryManager awake");
        DontDestroyOnLoad(gameObject);
        Initialize();
    }

    public bool Initialize()
    {
        if (initialized)
            return true;
        HalveryAppCredentials credentials = AppCredentials;
        if (credentials == null || string.IsNullOrEmpty(credentials.clientId) ||
            string.IsNullOrEmpty(credentials.clientSecret))
        {
            HalveryLog.LogWarning("HalveryManager: client credentials are missing; the cloud client is not started");
            return false;
        }
        HalveryAppSettings settings = appSettingsOverride ?? appSettings;
        if (settings == null)
        {
            HalveryLog.LogWarning("HalveryManager: app settings are missing; the cloud client is not started");
            return false;
        }
        IdentityParams parameters = MakeIdentityParams(settings, credentials);
        HalveryIdentity.RegisterCallbacks();
        if (!Application.isEditor)
        {
            _halvery_channel_setCachedUrlProtocol(settings.cachedUrlProtocol);
            _halvery_initializeSdk(ref parameters, true, "", "", Application.dataPath);
        }
        else if (!silentInEditor)
            HalveryLog.LogWarning("HalveryManager: the cloud client does not run in the editor");
        initialized = true;
        HalveryLog.Log("HalveryManager initialized");
        HandOverSocialNetworks();
        AddServiceComponents();
        return true;
    }

    public static IdentityParams MakeIdentityParams(HalveryAppSettings settings, HalveryAppCredentials credentials)
    {
        int environment = (int)settings.environment;
        int definition = (int)settings.definition;
        var parameters = new IdentityParams();
        parameters.serverUrl = !string.IsNullOrEmpty(serverUrlOverride) && serverUrlOverride.StartsWith("https://")
            ? serverUrlOverride
            : serverUrls[environment >= 0 && environment <= 1 ? environment : 2];
        parameters.clientId = credentials.clientId;
        parameters.clientSecret = credentials.clientSecret;
        parameters.clientVersion = settings.clientVersion ?? "";
        parameters.locale = settings.locale ?? "";
        parameters.distributionChannel = settings.distributionChannel ?? "";
        parameters.definition = definition == 1 || definition == 2 ? definitionCodes[definition] : "";
        parameters.buildId = settings.buildId ?? "";
        return parameters;
    }

    void HandOverSocialNetworks()
    {
        var networks = new List<int>();
        if (socialNetworks != null)
        {
            if (socialNetworks.gameCenter)
                networks.Add(3);
            if (socialNetworks.facebook)
                networks.Add(1);
            if (socialNetworks.sinaWeibo)
                networks.Add(2);
            if (socialNetworks.kakaoTalk)
                networks.Add(4);
        }
        if (!Application.isEditor)
            _halvery_setSocialNetworks(networks.ToArray(), networks.Count);
    }

    static Dictionary<string, bool> LoadServiceSettings()
    {
        var result = new Dictionary<string, bool>();
        string path = HalveryServiceSettings.ResourceFolder + Path.DirectorySeparatorChar +
                      HalveryServiceSettings.AssetName;
        var asset = Resources.Load(path, typeof(HalveryServiceSettings)) as HalveryServiceSettings;
        if (asset != null)
        {
            foreach (HalveryServiceSettings.Entry entry in asset.services)
                if (entry != null && entry.componentName != null)
                    result[entry.componentName] = entry.enabled;
            return result;
        }
        foreach (string name in serviceComponentNames)
            result[name] = true;
        return result;
    }

    void AddServiceComponents()
    {
        bool enabled;
        foreach (string name in serviceComponentNames)
        {
            if (ServiceSettings.TryGetValue(name, out enabled) && enabled)
                AddComponentByName(name);
        }
        AddComponentByName(AlwaysAddedComponent);
    }

    void AddComponentByName(string name)
    {
        // Services whose bindings are not part of this build are skipped.
        Type type = FindComponentType(name);
        if (type == null)
        {
            HalveryLog.Log("HalveryManager: no component " + name + " in this build");
            return;
        }
        HalveryLog.Log("HalveryManager: adding " + name);
        gameObject.AddComponent(type);
    }

    static Type FindComponentType(string name)
    {
        foreach (var assembly in AppDomain.CurrentDomain.GetAssemblies())
        {
            Type type = assembly.GetType(name, false);
            if (type != null && typeof(Component).IsAssignableFrom(type))
                return type;
        }
        return null;
    }

    void Update()
    {
        float now = Time.realtimeSinceStartup;
        float elapsed = now - lastUpdateTime;
        lastUpdateTime = now;
        if (!Application.isEditor)
            _halvery_update(elapsed);
    }

    void OnApplicationPause(bool paused)
    {
        if (!paused)
            lastUpdateTime = Time.realtimeSinceStartup;
        if (!initialized || Application.isEditor)
            return;
        if (paused)
        {
            HalveryAnalytics.LogEvent(PauseEvent);
            HalveryLog.Log("HalveryManager: paused");
            _halvery_activate(false);
        }
        else
        {
            _halvery_activate(true);
            HalveryAnalytics.LogEvent(ResumeEvent);
            HalveryLog.Log("HalveryManager: resumed");
        }
    }

    public static void Destroy()
    {
        HalveryLog.Log("HalveryManager: destroy");
        if (!initialized)
            return;
        if (!Application.isEditor)
            _halvery_destroySdk();
        initialized = false;
    }
}
