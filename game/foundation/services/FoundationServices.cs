// What the foundation asks of the game areas above it and of the plug-ins.
// Each area fills its slot when it starts; an empty slot is the null service:
// no configuration (saved values plain), no social login, no popup (conflicts
// wait), no ranks, no data tables, no race session, no network check (the
// download itself decides), no cloud texts, no downloader popups, no cloud
// notification service, no item catalogue, no social identity, no race
// clock, no report sender, no definition records, no content catalogue, no
// upgrade shop, no menu buttons, no tutorial, no front end to reload, no
// cloud configured. The ad network and the video recorder default to desktop
// backings that report them not available.
public static class FoundationServices
{
    public static IGameConfig Config;
    public static ICloudKeyValueStore CloudKeyValue = new LocalKeyValueStore();
    // The cloud client by default; tests put their own in.
    public static ICloudTextStorage CloudTexts = new HalveryCloudTexts();
    public static ISocialLogin SocialLogin;
    public static IConflictPopup ConflictPopup;
    public static IRankTable Ranks;
    public static IGameDataTables DataTables;
    public static IRaceSession RaceSession;
    public static NetworkCheck NetworkCheck;
    public static IBundleCache BundleCache = new WwwBundleCache();
    public static IDownloaderScreens DownloaderScreens;
    public static IBundlePlugin BundlePlugin = new NativeBundlePlugin();
    public static INotificationDevice NotificationDevice = new EngineNotificationDevice();
    public static INotificationCloud NotificationCloud;
    public static IItemCatalog ItemCatalog;
    public static IPlayerIdentity PlayerIdentity;
    public static IRateAppPlugin RateAppPlugin = new NativeRateAppPlugin();
    public static IRaceClock RaceClock;
    public static IDebugReportSender DebugReportSender;
    public static IDefinitionTables DefinitionTables;
    public static IContentCatalog ContentCatalog;
    public static IUpgradeShop UpgradeShop;
    public static IMenuButtons MenuButtons;
    public static ITutorialStage TutorialStage;
    public static IMenuReload MenuReload;
    public static ICloudServer CloudServer;
    public static IInterstitialAds InterstitialAds = new UnavailableInterstitialAds();
    public static IVideoRecording VideoRecording = new UnavailableVideoRecording();
}
