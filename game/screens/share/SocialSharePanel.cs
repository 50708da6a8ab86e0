using System.Globalization;
using OrvexEngine;

// Offers sharing the race on Twitter, Facebook and as a gameplay video,
// each paying its channel's reward once the share went through. Its
// multi-step flows are its coroutines.
public partial class SocialSharePanel : MonoBehaviour
{
    public const int TwitterChannel = 0;
    public const int FacebookChannel = 1;
    public const int VideoChannel = 2;
    public const string WaitingCancelledEvent = "ShareWaitingCancelled";
    public const string RatePromptRequestedEvent = RaceResultsScreen.RatePromptEvent;
    public const string ShareStartedEvent = "ShareStarted";
    public const string ShareFinishedEvent = "ShareFinished";
    public const string CloseWaitingPopupEvent = PopupEvents.BusyFinished;
    public const string CloseResultPopupEvent = "ShareCloseResultPopup";
    public const string WaitingEndedEvent = "ShareWaitingEnded";
    public const string SocialStatusChangedEvent = "SocialStatusChanged";
    // [source, source detail, int amount, currency, model name]
    public const string CurrencyEarnedEvent = "CurrencyEarned";
    public const string SourceName = "social";
    public const string SourceDetailName = "share";
    public const string CurrencyName = "coins";
    public const string VideoUploadNotice = "video_will_upload";
    public const string VideoViewClosedNotice = "video_view_closed";
    public const string VideoUnavailableKey = "share_video_unavailable";
    public const string FacebookClickedLog = "SocialSharePanel: Facebook share pressed";

    public UIItem twitterButton;
    public LocalizedTextMesh twitterRewardLabel;
    public TwoStateDisplay twitterRowDisplay;
    public GameObject twitterBusyMarker;
    public UIItem videoButton;
    public LocalizedTextMesh videoRewardLabel;
    public TwoStateDisplay videoRowDisplay;
    public UIItem facebookButton;
    public LocalizedTextMesh facebookRewardLabel;
    public TwoStateDisplay facebookRowDisplay;
    public GameObject facebookBusyMarker;
    public GameObject shareCardRoot;
    public Component shareCardBackground;
    public RenderTexture shareCardTexture;
    public LocalizedTextMesh nameTextA, nameTextB;
    public LocalizedTextMesh scoreTextA, scoreTextB;
    public LocalizedTextMesh characterTextA, characterTextB;
    public Texture2D capturedPicture;
    public PopupDescriptor pendingWaitPopup;
    public PopupDescriptor resultPopup;
    public NumberFormatInfo scoreFormat;
    public System.Action ShareFinishedCallback;
    public bool inputLocked;
    public bool videoUploadStarted;

    public static int ratePromptRequests;

    public void Start()
    {
        RegisterEvents();
        RegisterButtons();
        CreateScoreFormat();
        int g = ShareServices.DeviceGeneration();
        if (videoRowDisplay != null)
            videoRowDisplay.gameObject.SetActive(!((g >= 1 && g <= 10) || g == 14 || g == 15));
        RefreshRewardLabels();
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        IVideoRecording plugin = ShareServices.VideoPlugin();
        if (plugin != null)
            plugin.Notified -= OnVideoNotice;
        if (capturedPicture != null)
            Destroy(capturedPicture);
        capturedPicture = null;
    }

    public void RefreshRewardLabels()
    {
        SetAmount(twitterRewardLabel, TwitterChannel);
        SetAmount(facebookRewardLabel, FacebookChannel);
        SetAmount(videoRewardLabel, VideoChannel);
        Debug.Log("SocialSharePanel: rewards " + ShareServices.RewardValue(TwitterChannel) + ", " +
                  ShareServices.RewardValue(FacebookChannel) + ", " + ShareServices.RewardValue(VideoChannel));
    }

    static void SetAmount(LocalizedTextMesh label, int channel)
    {
        if (label != null)
            label.Key = ShareServices.RewardValue(channel).ToString(CultureInfo.InvariantCulture);
    }

    public void CreateScoreFormat()
    {
        scoreFormat = (NumberFormatInfo)PlayerNumbers.Culture.NumberFormat.Clone();
        scoreFormat.NumberDecimalDigits = 0;
    }

    public void RegisterEvents()
    {
        EventBus.AddListener(WaitingCancelledEvent, this, p => OnWaitingCancelled());
        EventBus.AddListener(FacebookFlow.LoginRefusedEvent, this, p => OnFacebookLoginFinished());
        EventBus.AddListener(FacebookFlow.ProfileEvent, this, p => OnFacebookLoginFinished());
        EventBus.AddListener(FacebookFlow.ShareSucceededEvent, this, p => OnFacebookPostSucceeded());
        EventBus.AddListener(FacebookFlow.ShareFailedEvent, this, OnFacebookPostFailed);
        EventBus.AddListener(Twitter.PostSucceededEvent, this, p => OnTwitterPostSucceeded());
        EventBus.AddListener(Twitter.PostFailedEvent, this, OnTwitterPostFailed);
        EventBus.AddListener(FacebookFlow.LoggedInEvent, this, p => OnFacebookLoggedIn());
        EventBus.AddListener(RatePromptRequestedEvent, this, p => OnRatePromptRequested());
    }

    public void RegisterButtons()
    {
        AddClickHandler(facebookButton, b => OnFacebookClicked());
        AddClickHandler(twitterButton, b => OnTwitterClicked());
        AddClickHandler(videoButton, b => OnVideoClicked());
    }

    public static void AddClickHandler(UIItem button, System.Action<UIItem> handler)
    {
        if (button != null)
            button.onClick += handler;
    }

    static bool Reachable
    {
        get { return GameUtility.NetworkReachable(); }
    }

    static bool FacebookLoggedIn
    {
        get { return FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn; }
    }

    public void OnTwitterClicked()
    {
        if (inputLocked)
            return;
        EventBus.Broadcast(ShareStartedEvent);
        if (!Reachable)
            OnTwitterUnreachable();
        else if (Twitter.HasTwitterAccess())
            StartCoroutine(ShareOnTwitterName);
        else
            StartCoroutine(ShowTwitterAccountMissing());
    }

    public void OnFacebookClicked()
    {
        // A press is an ordinary step of the player's: an information line.
        Debug.Log(FacebookClickedLog);
        if (inputLocked)
            return;
        EventBus.Broadcast(ShareStartedEvent);
        if (!Reachable)
            OnFacebookUnreachable();
        else if (FacebookLoggedIn)
            StartCoroutine(ShareOnFacebookName);
        else
            StartCoroutine(FacebookLogIn());
    }

    public void OnVideoClicked()
    {
        if (inputLocked)
            return;
        EventBus.Broadcast(ShareStartedEvent);
        IVideoRecording plugin = ShareServices.VideoPlugin();
        if (plugin == null || !plugin.IsEnabled)
        {
            // No view would open and none would ever close: the player is
            // told so, and the row keeps offering its reward.
            StartCoroutine(ShowEndingMessage(VideoUnavailableKey));
            return;
        }
        plugin.Notified -= OnVideoNotice;
        plugin.Notified += OnVideoNotice;
        plugin.ShowViewer();
        if (videoRowDisplay != null)
            videoRowDisplay.SetState(0);
    }

    // The plug-in's upload-starting notice carries [video, address].
    void OnVideoNotice(string notice, object payload)
    {
        if (notice == VideoUploadNotice)
        {
            var texts = payload as string[];
            OnVideoWillUpload(texts != null && texts.Length > 0 ? texts[0] : null, texts != null && texts.Length > 1 ? texts[1] : null);
        }
        else if (notice == VideoViewClosedNotice)
        {
            OnVideoViewClosed();
        }
    }

    public void OnVideoWillUpload(string video, string address)
    {
        Debug.Log("SocialSharePanel: uploading " + video + " to " + address);
        videoUploadStarted = true;
    }

    public void OnVideoViewClosed()
    {
        IVideoRecording plugin = ShareServices.VideoPlugin();
        if (plugin != null)
            plugin.Notified -= OnVideoNotice;
        if (videoUploadStarted)
            GrantReward(VideoChannel);
        else if (videoRowDisplay != null)
            videoRowDisplay.SetState(1);
        FinishShare();
    }

    void FinishShare()
    {
        EventBus.Broadcast(ShareFinishedEvent);
        if (ShareFinishedCallback != null)
            ShareFinishedCallback();
    }
}
