using System;
using System.Collections;
using OrvexEngine;

// The options screen: the Facebook and Game Center toggles, two outside
// links and the reset of the player's progress. The links open only the
// screen's own addresses, whole, as one argument to the opener.
public class SettingsScreen : MenuScreen
{
    // no arguments
    public const string ConnectionFailedEvent = "SettingsConnectionFailed";
    public const string ConnectionFailedKey = "settings_connection_failed";
    public const string LinkTitleKey = "settings_link_title";
    public const string WebsiteMessageKey = "settings_link_website";
    public const string PrivacyMessageKey = "settings_link_privacy";
    public const string WebsiteAddress = "https://www.trevan-games.example/";
    public const string PrivacyAddress = "https://www.trevan-games.example/privacy";
    public const string ResetTitleKey = "settings_reset_title";
    public const string ResetBodyKey = "settings_reset_body";
    public const string ResetKey = "progress_reset";
    // The rider a new save starts with.
    public static readonly string DefaultItemId = PlayerSaveData.DefaultItemIds[0];
    public const float ProbeSeconds = 5f;
    public const float ResetPopupDepth = 20f;

    // The engine's opener; a test watches it.
    public static Action<string> OpenUrl = Application.OpenURL;

    public TwoStateDisplay facebookDisplay;
    public TwoStateDisplay gameCenterDisplay;
    // Each press runs the screen's handler with the button's toolkit item.
    public MenuButton facebookButton;
    public MenuButton gameCenterButton;
    public MenuButton websiteButton;
    public MenuButton privacyButton;
    public MenuButton resetButton;
    bool buttonsRegistered;

    static bool LoggedIn
    {
        get { return FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn; }
    }

    public override void Start()
    {
        base.Start();
        RegisterButtons();
    }

    // Once per screen: a handler joined again would run twice per press.
    public void RegisterButtons()
    {
        if (buttonsRegistered)
            return;
        buttonsRegistered = true;
        Join(facebookButton, OnFacebookToggle);
        Join(gameCenterButton, OnGameCenterButton);
        Join(websiteButton, OnWebsiteLink);
        Join(privacyButton, OnPrivacyLink);
        Join(resetButton, OnResetButton);
    }

    static void Join(MenuButton button, Action<UIItem> handler)
    {
        if (button == null)
            return;
        UIItem item = button.GetComponent<UIItem>();
        button.onFire += b => handler(item);
    }

    public void OnFacebookToggle(UIItem button)
    {
        if (!LoggedIn)
        {
            StartCoroutine(LogInToFacebook());
            return;
        }
        FacebookFlow.Instance.LogOut(true);
        SetState(facebookDisplay, 0);
    }

    public void OnFacebookLoginFailed()
    {
        StartCoroutine(ShowConnectionFailed());
    }

    public void OnGameCenterButton(UIItem button)
    {
        if (GameCenterManager.Exists && !GameCenterManager.Instance.IsAuthenticated)
            StartCoroutine(AuthenticateGameCenter());
    }

    public void OnWebsiteLink(UIItem button)
    {
        StartCoroutine(ConfirmOpenUrl(ScreenPopups.Localized(WebsiteMessageKey), WebsiteAddress));
    }

    public void OnPrivacyLink(UIItem button)
    {
        StartCoroutine(ConfirmOpenUrl(ScreenPopups.Localized(PrivacyMessageKey), PrivacyAddress));
    }

    public void OnResetButton(UIItem button)
    {
        StartCoroutine(ConfirmResetProgress());
    }

    IEnumerator LogInToFacebook()
    {
        yield return StartCoroutine(TimedRoutineFactory.Create(ProbeSeconds, LogIn, OnFacebookLoginFailed));
    }

    static void LogIn()
    {
        if (FacebookFlow.Exists)
            FacebookFlow.Instance.LogIn();
    }

    IEnumerator ShowConnectionFailed()
    {
        yield return ScreenPopups.Open(ScreenPopups.Message(ScreenPopups.Localized(ConnectionFailedKey)));
        EventBus.Broadcast(ConnectionFailedEvent);
    }

    // Waits without limit: it ends by the sign-in or with the screen.
    IEnumerator AuthenticateGameCenter()
    {
        GameCenterManager.Instance.SignIn();
        while (!GameCenterManager.Instance.IsAuthenticated)
            yield return new WaitForEndOfFrame();
        SetState(gameCenterDisplay, 1);
    }

    IEnumerator ConfirmOpenUrl(string message, string address)
    {
        PopupDescriptor request = ScreenPopups.Confirm(ScreenPopups.Localized(LinkTitleKey), message);
        yield return ScreenPopups.Open(request);
        while (request.result == 0)
            yield return new WaitForEndOfFrame();
        if (request.result == 1)
            OpenUrl(address);
    }

    IEnumerator ConfirmResetProgress()
    {
        PopupDescriptor request = ScreenPopups.Confirm(ScreenPopups.Localized(ResetTitleKey), ScreenPopups.Localized(ResetBodyKey));
        yield return ScreenPopups.Show(request, new Vector3(0f, 0f, ResetPopupDepth));
        if (request.result != 1)
            yield break;
        ResetProgress();
    }

    static void ResetProgress()
    {
        PersistentDataSerialization.SetString(ResetKey, null);
        Tutorial.ResetStage();
        SaveManager.Data.SetSelectedItemId(0, DefaultItemId);
        Tutorial.AdvanceToStage(Tutorial.StartStage);
        DefaultRiderRestore.Apply(SaveManager.Data, DefaultItemId);
        DefaultRiderRestore.Announce(DefaultItemId);
        SaveManager.SaveEverything();
    }

    static void SetState(TwoStateDisplay display, int state)
    {
        if (display != null)
            display.SetState(state);
    }
}
