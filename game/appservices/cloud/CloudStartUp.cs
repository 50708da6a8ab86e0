using OrvexEngine;

// The start-up loader's cloud step. The first call hands the cloud client
// what the game's configuration says (the authority it trusts, its
// credentials, the distribution channel) once per process and gives the
// notification manager the cloud's push service and the video plug-in
// the cloud's sharing screen; the second,
// which acts only after the first, tells the loader how to learn whether
// the player is signed in. The client itself starts when the rewarded-ads
// manager's start-up routine activates the manager's object and logs in.
public static class CloudStartUp
{
    public const string OfflineLine = "CloudStartUp: no cloud is configured; the game plays offline";
    public const string StartedLine = "CloudStartUp: the cloud services start";

    // How the authority file reaches the cloud client; tests swap in their own.
    public static System.Action<string> TrustAuthority = HalveryTrust.SetCAFile;

    static bool initialised;

    public static bool IsInitialised { get { return initialised; } }

    // caFile: PEM file of the only authorities trusted ("" the system's);
    // certificates are verified either way. Without a client id and secret
    // nothing is set and the game stays offline. cachedUrlProtocol: whether
    // the video channel keeps its long-lived HTTPS answers on disk.
    public static bool Initialize(string caFile, string clientId, string clientSecret, string distributionChannel,
                                  bool cachedUrlProtocol = false)
    {
        if (initialised)
            return true;
        if (string.IsNullOrEmpty(clientId) || string.IsNullOrEmpty(clientSecret))
            return false;
        TrustAuthority(caFile ?? string.Empty);
        var credentials = new HalveryAppCredentials();
        credentials.clientId = clientId;
        credentials.clientSecret = clientSecret;
        HalveryManager.appCredentialsOverride = credentials;
        var settings = new HalveryAppSettings();
        settings.distributionChannel = distributionChannel ?? string.Empty;
        settings.cachedUrlProtocol = cachedUrlProtocol;
        HalveryManager.appSettingsOverride = settings;
        if (FoundationServices.NotificationCloud == null)
            FoundationServices.NotificationCloud = new HalveryNotificationCloud();
        UseCloudLeaderboards();
        if (FoundationServices.VideoRecording is UnavailableVideoRecording)
            FoundationServices.VideoRecording = new CloudVideoSharing();
        FoundationServices.CloudServer = new ConfiguredCloudServer();
        initialised = true;
        return true;
    }

    // The loader's cloud step, from the start scene's cloud settings. The
    // cloud's own authority file and the client secret are both needed:
    // without them the game has no cloud and says so once. A server named
    // by the settings takes the account link routes and the device's
    // internet probe too, trusting the same authority for the bundles.
    public static void StartFromSettings()
    {
        CloudSettings settings = CloudSettings.Current;
        string caFile = settings != null ? CloudSettings.Read(settings.caFileVariable) : null;
        string secret = settings != null ? CloudSettings.Read(settings.secretVariable) : null;
        HalveryManager.serverUrlOverride = settings != null ? CloudSettings.Read(settings.serverUrlVariable) : null;
        if (string.IsNullOrEmpty(caFile) || string.IsNullOrEmpty(secret) ||
            !Initialize(caFile, settings.clientId, secret, settings.distributionChannel,
                        CloudSettings.Read(settings.cachedUrlsVariable) == "1"))
        {
            Debug.Log(OfflineLine);
            return;
        }
        if (!string.IsNullOrEmpty(HalveryManager.serverUrlOverride))
            AccountLinkService.UseAddress(HalveryManager.serverUrlOverride + "/accountlink");
        ProbeTheCloud(caFile);
        Begin();
        Debug.Log(StartedLine);
    }

    // The game's own probe host may be unreachable from where the cloud is:
    // the probe asks the configured cloud.
    static void ProbeTheCloud(string caFile)
    {
        TimedRoutineFactory.ProbeAddress = FoundationServices.CloudServer.ServerUrl + "/ping?n=";
        BundleContentHost.TrustCAFile(caFile);
    }

    public static void Begin()
    {
        if (!initialised)
            return;
        LoaderServices.AdsLoggedIn = () => RewardedAdsManager.Exists && RewardedAdsManager.Instance.IsLoggedIn();
        LoaderServices.AdsLoginPending = () => RewardedAdsManager.Exists && RewardedAdsManager.Instance.IsLoginPending();
    }

    // The game's leaderboards are the cloud's.
    static void UseCloudLeaderboards()
    {
        BackendServices.SessionClientFactory = () => new CloudBackendClient(
            new HalveryCloudScores(), () => BackendAdapter.Instance != null ? BackendAdapter.Instance.GetUserId() : null,
            HalveryCloudScores.OwnName);
    }

    // Tests only: forgets the first call, the overrides and the push service.
    public static void ResetForTests()
    {
        initialised = false;
        FoundationServices.NotificationCloud = null;
        FoundationServices.CloudServer = null;
        if (FoundationServices.VideoRecording is CloudVideoSharing)
            FoundationServices.VideoRecording = new UnavailableVideoRecording();
        HalveryManager.appCredentialsOverride = null;
        HalveryManager.appSettingsOverride = null;
        LoaderServices.AdsLoggedIn = null;
        LoaderServices.AdsLoginPending = null;
        BackendServices.SessionClientFactory = null;
    }
}
