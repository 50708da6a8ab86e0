using System;
using System.Collections;
using OrvexEngine;
using WyndleUtils;

// Brings the cloud services up at start-up (settings, login) and follows the
// game's ad placements: their states, their reward results, and whether the
// rewarded placement can be shown. A load step of the start-up loader.
public class RewardedAdsManager : SingletonBehaviour<RewardedAdsManager>, ILoadable
{
    public const string RewardedPlacement = "rewarded_video";
    public const string RewardChangedEvent = "AdRewardChanged";
    public const string RewardAvailabilityEvent = "AdRewardAvailable";
    public const string ResultTwoEvent = "AdRewardPending";
    public const string ResultZeroOrFourEvent = "AdRewardNotGranted";
    public const string IosTag = "ios_appstore";
    public const string AndroidFirstTag = "android_googleplay";
    public const string AndroidSecondTag = "android_amazon";
    public const float LoginTimeoutSeconds = 15.0f;

    public enum AndroidStore
    {
        First = 0,
        Second = 1,
    }

    // The cloud client; a test puts a stand-in here.
    public static IAdsCloud Cloud = new HalveryAdsCloud();
    // Whether the cloud can be asked: one is configured (without, the game
    // plays offline and dials no address) and the device has a network.
    public static Func<bool> NetworkReachable =
        () => CloudStartUp.IsInitialised && Application.internetReachability != NetworkReachability.NotReachable;
    public static Func<int> Platform = () => Application.platform;
    public static Func<int> ScreenWidth = () => Screen.width;
    public static Func<int> ScreenHeight = () => Screen.height;

    public Component sdkHost;
    // The application's client keys: set from configuration, never in source.
    public string clientSettingFirst = string.Empty;
    public string clientSettingSecond = string.Empty;
    public string distributionTag = string.Empty;
    public AdPlacementEntry[] placements = new AdPlacementEntry[0];
    public AndroidStore androidStore = AndroidStore.First;

    LoadResponse loadResponse;
    Action resultTwoCallback;
    Action resultZeroOrFourCallback;
    bool loggedIn;
    bool loginFinished = true;
    bool rewardAnnounced;
    bool stateSubscribed;

    static readonly string Channel = LogChannel.Ads.ToString();

    public bool IsLoggedIn() { return loggedIn; }
    public bool IsLoginPending() { return !loginFinished; }
    public bool IsRewardAnnounced() { return rewardAnnounced; }

    public void SetResultCallbacks(Action onResultTwo, Action onResultZeroOrFour)
    {
        resultTwoCallback = onResultTwo;
        resultZeroOrFourCallback = onResultZeroOrFour;
    }

    public void ClearResultCallbacks()
    {
        SetResultCallbacks(null, null);
    }

    public LoadResponse GetLoadResponse() { return loadResponse; }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }

    AdPlacementEntry Find(string name)
    {
        if (placements == null)
            return null;
        foreach (AdPlacementEntry entry in placements)
            if (entry != null && string.Equals(entry.name, name, StringComparison.Ordinal))
                return entry;
        return null;
    }

    public bool IsPlacementAvailable(string name)
    {
        AdPlacementEntry entry = Find(name);
        return entry != null && !entry.IsUnavailable;
    }

    public bool IsPlacementReady(string name)
    {
        AdPlacementEntry entry = Find(name);
        return entry != null && entry.IsReady;
    }

    public bool IsPlacementInStateOne(string name)
    {
        AdPlacementEntry entry = Find(name);
        return entry != null && entry.IsInStateOne;
    }

    public int GetRewardResult(string name)
    {
        AdPlacementEntry entry = Find(name);
        return entry != null ? entry.RewardResult : AdPlacementEntry.StateUnavailable;
    }

    public void SetRewardResult(string name, int result)
    {
        if (placements == null)
            return;
        foreach (AdPlacementEntry entry in placements)
            if (entry != null && string.Equals(entry.name, name, StringComparison.Ordinal))
                entry.SetRewardResult(result);
    }

    public IEnumerator LoadRoutine()
    {
        return StartupRoutine();
    }

    IEnumerator StartupRoutine()
    {
        // The state handler once per manager: a repeated run must not count
        // every report twice.
        if (!stateSubscribed)
        {
            stateSubscribed = true;
            Cloud.SubscribeAdState(OnAdStateChanged);
        }
        if (!loginFinished)
            SetLoadResponse(true, false, string.Empty);
        loginFinished = false;
        loggedIn = false;
        if (!NetworkReachable())
        {
            loginFinished = true;
            SetLoadResponse(true, false, string.Empty);
            yield break;
        }
        InitializeServices();
        float waited = 0f;
        while (!loginFinished && waited < LoginTimeoutSeconds)
        {
            yield return new WaitForEndOfFrame();
            waited += Time.deltaTime;
        }
        loginFinished = true;
        if (loggedIn)
        {
            RegisterPlacements();
            SetLoadResponse(true, true, string.Empty);
        }
        else
        {
            SetLoadResponse(true, false, string.Empty);
        }
    }

    void InitializeServices()
    {
        int platform = Platform();
        if (platform == PlayerInput.IPhonePlatform)
            distributionTag = IosTag;
        else if (platform == PlayerInput.AndroidPlatform && androidStore == AndroidStore.First)
            distributionTag = AndroidFirstTag;
        else if (platform == PlayerInput.AndroidPlatform && androidStore == AndroidStore.Second)
            distributionTag = AndroidSecondTag;
        Cloud.ApplySettings(clientSettingFirst, clientSettingSecond, distributionTag);
        if (sdkHost != null)
            sdkHost.gameObject.SetActive(true);
        Cloud.Login(OnLoggedIn, OnLoginError);
        Cloud.SubscribeReward(OnRewardResult);
    }

    void OnLoggedIn()
    {
        WyndleLog.Log("Ads: logged in", Channel);
        loginFinished = true;
        loggedIn = true;
    }

    void OnLoginError(string code, string message)
    {
        loginFinished = true;
        loggedIn = false;
        WyndleLog.Log("Ads: login failed, code " + code + ", message " + message, Channel);
    }

    void RegisterPlacements()
    {
        Cloud.StartSession();
        int width = ScreenWidth(), height = ScreenHeight();
        for (int i = 0; i < placements.Length; ++i)
        {
            WyndleLog.Log("Ads: registering placement " + (i + 1), Channel);
            placements[i].Register(Cloud, width, height);
        }
        WyndleLog.Log("Ads: placements registered", Channel);
    }

    void OnAdStateChanged(string name, int state)
    {
        AdPlacementEntry entry = Find(name);
        if (entry != null)
            entry.SetAdState(state);
    }

    void OnRewardResult(string name, int result, string data)
    {
        SetRewardResult(name, result);
        rewardAnnounced = false;
        EventBus.Broadcast(RewardChangedEvent);
        EventBus.Broadcast(RewardAvailabilityEvent, false);
        bool rewarded = string.Equals(name, RewardedPlacement, StringComparison.Ordinal);
        if (result == 2)
        {
            if (rewarded)
            {
                EventBus.Broadcast(ResultTwoEvent);
                if (resultTwoCallback != null)
                    resultTwoCallback();
            }
            else
            {
                WyndleLog.Log("Ads: pending reward for " + name, Channel);
            }
        }
        else if ((result == 0 || result == 4) && rewarded)
        {
            EventBus.Broadcast(ResultZeroOrFourEvent);
            if (resultZeroOrFourCallback != null)
                resultZeroOrFourCallback();
        }
    }

    public void Update()
    {
        CheckRewardAvailability();
    }

    void CheckRewardAvailability()
    {
        if (!rewardAnnounced && IsPlacementAvailable(RewardedPlacement) && IsPlacementReady(RewardedPlacement))
        {
            rewardAnnounced = true;
            EventBus.Broadcast(RewardAvailabilityEvent, true);
        }
    }

    public void ReleaseRewardHandler()
    {
        WyndleLog.Log("Ads: reward handler released", Channel);
        Cloud.UnsubscribeReward(OnRewardResult);
    }

    public void LogMarker()
    {
        WyndleLog.Log("Ads: marker", Channel);
    }

    public override void Awake()
    {
        base.Awake();
        if (ReferenceEquals(Instance, this))
        {
            LoaderServices.AdsLoggedIn = IsLoggedIn;
            LoaderServices.AdsLoginPending = IsLoginPending;
        }
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(Instance, this))
        {
            ReleaseRewardHandler();
            LoaderServices.AdsLoggedIn = null;
            LoaderServices.AdsLoginPending = null;
        }
        base.OnDestroy();
    }
}
