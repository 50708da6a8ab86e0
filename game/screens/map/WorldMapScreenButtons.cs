using System.Collections;
using OrvexEngine;

// The world map's popup buttons, external link and social log-in: the link
// and the log-in check the connection first and fall back to the connection
// message.
public partial class WorldMapScreen
{
    public const string PopupA = "popupA";
    public const string PopupB = "popupB";
    public const string PopupC = "popupC";
    public const string PopupD = "popupD";
    public const string MessagePopup = "message";
    // The social log-in's wait, which the log-in's end closes.
    public const string LogInWaitPopup = "login wait";
    // The game's offer of the social reward.
    public const string SocialPopup = "PopupKind11";
    public const string WaitingTextKey = "map_waiting";
    public const string ConnectingTextKey = "map_connecting";
    public const string NoConnectionTextKey = "map_no_connection";
    public const string ConnectionTextKey = "map_connection_failed";
    public const string SocialEntryConfigKey = "social_entry_id";
    public const string MenuOverlayEvent = "MenuOverlay";
    public const string PopupSoundEvent = "SoundCue114";
    public const string LoginFailedEvent = "MapSocialLoginFailed";
    public const float ConnectionCheckSeconds = 5f;
    public const float SocialLoginLimitSeconds = 120f;
    const float TouchPauseSeconds = 1f;

    public ClickButton buttonA, buttonB, buttonC, buttonD;
    public ClickButton linkButton;
    public ClickButton socialButton;
    public Component socialBadge;
    public string linkAddress = "https://www.trevan-games.example/";
    public bool socialBusy;
    // The waiting message is up until the globe's build ends.
    public bool messagePopupOpen;

    // The engine's URL opener; a test watches it.
    public static System.Action<string> OpenUrl = Application.OpenURL;

    static bool FacebookLoggedIn
    {
        get { return FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn; }
    }

    void BindButtons()
    {
        Bind(buttonA, () => StartCoroutine(PopupRoutine(PopupA, true)));
        Bind(buttonB, () => StartCoroutine(PopupRoutine(PopupB, true)));
        Bind(buttonC, () => StartCoroutine(PopupRoutine(PopupC, true)));
        Bind(buttonD, PressD);
        if (rewardButton != null)
        {
            ClickButton press = rewardButton.GetComponent<ClickButton>();
            Bind(press, RewardPress);
        }
        if (linkButton != null)
            linkButton.Clicked += button => OpenLink();
        if (socialButton != null)
            socialButton.Clicked += button => SocialPress();
    }

    static void Bind(ClickButton button, System.Action pressed)
    {
        if (button != null)
            button.Clicked += b => pressed();
    }

    public void PressD()
    {
        if (pointerShown)
        {
            EventBus.Broadcast(PointerHideEvent);
            pointerShown = false;
        }
        StartCoroutine(PopupRoutine(PopupD, true));
    }

    public void ShowMessagePopup()
    {
        messagePopupOpen = true;
        StartCoroutine(Services.ShowPopup(MessagePopup, WaitingTextKey));
    }

    void SocialStateChanged()
    {
        EventBus.Broadcast(MenuOverlayEvent);
        ShowSocialState();
    }

    public void ShowSocialState()
    {
        if (socialBadge != null)
            socialBadge.gameObject.SetActive(FacebookLoggedIn);
    }

    public void OpenLink()
    {
        StartCoroutine(HoldTouch());
        if (!GameUtility.NetworkReachable())
        {
            NoConnectionPopup();
            return;
        }
        StartCoroutine(TimedRoutineFactory.Create(ConnectionCheckSeconds, () => OpenUrl(linkAddress), NoConnectionPopup));
    }

    void NoConnectionPopup()
    {
        StartCoroutine(PopupRoutine(MessagePopup, Localized(NoConnectionTextKey)));
    }

    public IEnumerator CreateHoldTouch()
    {
        return HoldTouch();
    }

    // Touches wait a second so the press that opened the link does not reach the map.
    IEnumerator HoldTouch()
    {
        TouchQuery.TouchEnabled = false;
        for (float waited = 0f; waited < TouchPauseSeconds; waited += Time.deltaTime)
            yield return null;
        TouchQuery.TouchEnabled = true;
        Debug.Log("WorldMapScreen touch hold: touches back in frame " + Time.frameCount);
    }

    public IEnumerator PopupRoutine(string popup, object argument)
    {
        EventBus.Broadcast(PopupSoundEvent, true);
        EventBus.Broadcast(GlobeEvents.InputEnabled, true);
        yield return StartCoroutine(Services.ShowPopup(popup, argument));
        EventBus.Broadcast(GlobeEvents.InputEnabled, true);
        EventBus.Broadcast(PopupSoundEvent, false);
    }

    static bool SocialEntryOwned()
    {
        OwnableEntry entry = OwnableCatalog.Instance.TryGetEntry(GameConfig.GetString(SocialEntryConfigKey));
        return entry != null && OwnableCatalog.Instance.IsOwned(entry);
    }

    public void SocialPress()
    {
        if (!SocialEntryOwned())
        {
            StartCoroutine(Services.ShowPopup(SocialPopup, null));
            return;
        }
        if (FacebookLoggedIn)
        {
            FacebookFlow.Instance.LogOut(true);
            return;
        }
        if (socialBusy)
            return;
        socialBusy = true;
        StartCoroutine(RunSocialLogin());
    }

    public IEnumerator CreateRunSocialLogin()
    {
        return RunSocialLogin();
    }

    IEnumerator RunSocialLogin()
    {
        if (!GameUtility.NetworkReachable())
        {
            EndSocialLogin();
            yield break;
        }
        bool connectingShown = true;
        StartCoroutine(ShowAndForget(LogInWaitPopup, Localized(ConnectingTextKey), () => connectingShown = false));
        // The fallback's two minutes count from the press, the probe's check within them.
        StartCoroutine(TimedRoutineFactory.Create(ConnectionCheckSeconds, OnLoginProbeSucceeded, EndSocialLogin));
        yield return new WaitForSeconds(SocialLoginLimitSeconds);
        bool answered = FacebookFlow.Exists && FacebookFlow.Instance.LoginAnswered;
        if (!answered && connectingShown)
        {
            SocialConnect.EndWait();
            EventBus.Broadcast(MenuOverlayEvent);
            StartCoroutine(ShowLoginFailed());
        }
    }

    IEnumerator ShowAndForget(string popup, object argument, System.Action closed)
    {
        yield return StartCoroutine(Services.ShowPopup(popup, argument));
        closed();
    }

    void OnLoginProbeSucceeded()
    {
        socialBusy = false;
        if (FacebookFlow.Exists)
            FacebookFlow.Instance.LogIn();
    }

    public void EndSocialLogin()
    {
        socialBusy = false;
        SocialConnect.EndWait();
        EventBus.Broadcast(MenuOverlayEvent, true);
        StartCoroutine(ShowLoginFailed());
    }

    public IEnumerator CreateShowLoginFailed()
    {
        return ShowLoginFailed();
    }

    // The message waits for its close; then those who follow the log-in hear of the failure.
    IEnumerator ShowLoginFailed()
    {
        yield return StartCoroutine(Services.ShowPopup(MessagePopup, Localized(ConnectionTextKey)));
        Debug.Log("WorldMapScreen social log-in: failed");
        EventBus.Broadcast(LoginFailedEvent);
    }
}
