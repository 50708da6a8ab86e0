using OrvexEngine;

// The settings popup: the two sound options, push notifications, the
// social connection, restore of purchases, the follow button, rating and
// the reset of the game's progress. A flow that runs (connect, restore,
// follow, the extra popup) makes further presses do nothing. Closing stores
// the options as the displays show them.
public partial class OptionsPanel : OptionsPopup
{
    public const string OptionAOnSprite = PauseMenuScreen.OptionAOnSprite;
    public const string OptionAOffSprite = PauseMenuScreen.OptionAOffSprite;
    public const string OptionBOnSprite = PauseMenuScreen.OptionBOnSprite;
    public const string OptionBOffSprite = PauseMenuScreen.OptionBOffSprite;
    public const string SocialLoginChangedEvent = SocialConnect.LoginChangedEvent;
    // The waiting popup closes on it (after its minimum time unless [true]).
    public const string WaitingPopupCloseEvent = PopupEvents.BusyFinished;
    public const string NotificationsRegisteredEvent = "NotificationsRegistered";

    public ToolkitSprite optionBIcon;
    public ToolkitSprite optionAIcon;
    public MenuButton optionBButton;
    public MenuButton optionAButton;
    public MenuButton notificationsButton;
    public TwoStateDisplay notificationsDisplay;
    public MenuButton socialButton;
    public TwoStateDisplay socialDisplay;
    public MenuButton restoreButton;
    public MenuButton extraButton;
    public MenuButton followButton;
    public ToggleButton followToggle;
    public MenuButton rateButton;
    public MenuButton supportButton;
    // Its press asks before the reset (the button's message handler).
    public MenuButton resetButton;
    public int socialState;
    public bool busy;

    static IOptionsPanelServices Services
    {
        get { return OptionsPanelServices.Current; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        Init();
        Attach(socialButton, b => OnSocialClicked());
        Attach(restoreButton, b => OnRestoreClicked());
        Attach(notificationsButton, b => OnNotificationsClicked());
        Attach(optionBButton, b => OnOptionBClicked());
        Attach(optionAButton, b => OnOptionAClicked());
        Attach(extraButton, b => OnExtraPopupClicked());
        Attach(followButton, b => OnFollowClicked());
        Attach(rateButton, b => Services.ShowRateDialog());
        Attach(supportButton, b => OnSupportClicked());
        Attach(resetButton, b => OnResetClicked());
        EventBus.AddListener(SocialLoginChangedEvent, this, p => OnSocialLoginChanged());
        EventBus.AddListener(NotificationsRegisteredEvent, this, p => SetState(notificationsDisplay, 1));
        ListenToSocialAnswers();
    }

    static void Attach(MenuButton button, System.Action<MenuButton> handler)
    {
        if (button != null)
            button.onFire += handler;
    }

    public void Init()
    {
        if (notificationsButton != null)
            notificationsButton.gameObject.SetActive(false);
        if (notificationsDisplay != null)
            notificationsDisplay.gameObject.SetActive(false);
        OptionsRecord options = SaveManager.Options;
        SetState(optionBSwitch, options.OptionB);
        if (optionAButton != null)
            SetState(optionASwitch, options.OptionA);
        ShowIcon(optionBIcon, options.OptionB == 1, OptionBOnSprite, OptionBOffSprite);
        ShowIcon(optionAIcon, options.OptionA == 1, OptionAOnSprite, OptionAOffSprite);
        SetState(notificationsDisplay, Services.NotificationsRegistered ? 1 : 0);
        socialState = Services.SocialLoggedIn ? 1 : 0;
        RefreshFollow();
        SetState(socialDisplay, socialState);
    }

    void RefreshFollow()
    {
        if (followToggle != null)
            followToggle.SetEnabled(Services.Followed, false);
    }

    static void SetState(TwoStateDisplay display, int state)
    {
        if (display != null)
            display.SetState(state);
    }

    static void ShowIcon(ToolkitSprite icon, bool on, string onSprite, string offSprite)
    {
        if (icon != null)
            icon.SetSprite(on ? onSprite : offSprite);
    }

    // The display follows too, so that closing keeps what was toggled.
    public void OnOptionAClicked()
    {
        int value = SoundOptionToggle.ToggleA();
        SetState(optionASwitch, value);
        ShowIcon(optionAIcon, value == 1, OptionAOnSprite, OptionAOffSprite);
    }

    public void OnOptionBClicked()
    {
        int value = SoundOptionToggle.ToggleB();
        SetState(optionBSwitch, value);
        ShowIcon(optionBIcon, value == 1, OptionBOnSprite, OptionBOffSprite);
    }

    public void OnNotificationsClicked()
    {
        if (Services.NotificationsRegistered)
        {
            Services.SetNotificationsRegistered(false);
            SetState(notificationsDisplay, 0);
        }
        else
        {
            Services.SetNotificationsRegistered(true);
        }
    }

    public void OnSocialClicked()
    {
        if (!Services.OwnsSocialReward)
        {
            Show(Services.Request(SocialRewardPrefab));
            return;
        }
        if (Services.SocialLoggedIn)
        {
            Services.SocialLogOut();
            SetState(socialDisplay, 0);
        }
        else if (!busy)
        {
            busy = true;
            StartCoroutine(ConnectSocial());
        }
    }

    public void OnSocialLoginChanged()
    {
        EventBus.Broadcast(WaitingPopupCloseEvent);
        if (!Services.SocialLoggedIn)
            return;
        socialState = 1;
        SetState(socialDisplay, 1);
    }

    public void OnRestoreClicked()
    {
        if (busy)
            return;
        busy = true;
        Services.CheckConnectivity(this, () =>
        {
            if (!Services.RestoreRunning)
            {
                Show(ScreenPopups.Status(Services.Localize(RestoringKey)));
                Services.StartRestore();
            }
            busy = false;
        }, () =>
        {
            Show(ScreenPopups.Message(Services.Localize(NoConnectionKey)));
            busy = false;
        });
    }

    public void OnExtraPopupClicked()
    {
        if (busy)
            return;
        busy = true;
        StartCoroutine(ShowExtraPopup());
    }

    public void OnFollowClicked()
    {
        if (!Services.FollowAvailable)
        {
            Show(ScreenPopups.Message(Services.Localize(FollowUnavailableKey)));
            return;
        }
        Show(ScreenPopups.Status(Services.Localize(Services.Followed ? UnfollowingKey : FollowingKey)));
        Services.CheckConnectivity(this, () => StartCoroutine(AwaitFollowName), OnConnectFailed);
    }

    public void OnConnectFailed()
    {
        busy = false;
        EventBus.Broadcast(WaitingPopupCloseEvent, true);
        StartCoroutine(ShowNoConnection());
    }

    public void OnSupportClicked()
    {
        if (PopupManager.Exists)
            PopupManager.Instance.ShowAfterBroadcasts(Services.Request(SupportPrefab), null, 0f, 0f, 0f, false, null, true);
    }

    static Coroutine Show(PopupDescriptor request)
    {
        return PopupManager.Exists && request != null ? PopupManager.Instance.Show(request) : null;
    }

    // Any button message closes the panel as accepted; the displays' values are stored.
    public override void Close(EventPayload result)
    {
        EventBus.RemoveListenersOf(this);
        StopAllCoroutines();
        if (notificationsDisplay != null)
            SaveManager.Options.optionC = notificationsDisplay.State;
        base.Close(result);
    }
}
