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
        HalveryTrust.SetCAFile(caFile ?? string.Empty);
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
        initialised = true;
        return true;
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
        if (FoundationServices.VideoRecording is CloudVideoSharing)
            FoundationServices.VideoRecording = new UnavailableVideoRecording();
        HalveryManager.appCredentialsOverride = null;
        HalveryManager.appSettingsOverride = null;
        LoaderServices.AdsLoggedIn = null;
        LoaderServices.AdsLoginPending = null;
        BackendServices.SessionClientFactory = null;
    }
}
