using System.Collections.Generic;
using OrvexEngine;

// The menu shown while a race is paused: resume after a countdown, quit after
// a confirmation (greyed during an unfinished tutorial), retry when the
// wallet covers the entry fee, and the two sound options. The ads banner
// shows while it is open.
public partial class PauseMenuScreen : MenuScreen
{
    public const string BannerShowEvent = "PauseBannerShow";
    public const string BannerHideEvent = "PauseBannerHide";
    public const string ShopClosedEvent = MainMenuScreen.ShopClosedEvent;
    public const string RetryEvent = "RaceRetry";
    public const string OptionAOnSprite = "music_on";
    public const string OptionAOffSprite = "music_off";
    public const string OptionBOnSprite = "sound_on";
    public const string OptionBOffSprite = "sound_off";

    // Set when a running resume is cancelled; read and cleared by the resume.
    public static bool resumeCancelled;

    public MenuButton resumeButton;
    public MenuButton quitButton;
    public MenuButton retryButton;
    public SequencePlayer countdownDigit1;
    public SequencePlayer countdownDigit2;
    public SequencePlayer countdownDigit3;
    public SequencePlayer countdownDigit0;
    public List<GameObject> hiddenWhileCounting = new List<GameObject>();
    public MenuButton optionBButton;
    public MenuButton optionAButton;
    public ToolkitSprite optionBIcon;
    public ToolkitSprite optionAIcon;
    public GameObject optionAMark;
    public GameObject optionBMark;
    public bool resuming;

    static IPauseMenuServices Services
    {
        get { return PauseMenuServices.Current; }
    }

    public override void Awake()
    {
        base.Awake();
        SaveManager.SaveEverything();
        if (resumeButton != null)
            resumeButton.onFire += OnResumeClicked;
        if (CanQuit())
        {
            if (quitButton != null)
                quitButton.onFire += OnQuitClicked;
        }
        else if (quitButton != null)
        {
            GreyOut(quitButton.gameObject);
            quitButton.enabled = false;
        }
        if (optionBButton != null)
            optionBButton.onFire += OnOptionBClicked;
        if (optionAButton != null)
            optionAButton.onFire += OnOptionAClicked;
        EventBus.AddListener(BannerShowEvent, this, ShowBannerAd);
        EventBus.AddListener(ShopClosedEvent, this, ShowBannerAd);
        EventBus.AddListener(BannerHideEvent, this, HideBannerAd);
        EventBus.AddListener(OptionsRecord.OptionsChangedEvent, this, p => RefreshOptionIcons());
        if (retryButton != null)
            retryButton.onFire += OnRetryClicked;
        RefreshOptionIcons();
        EventBus.Broadcast(BannerShowEvent);
        resumeCancelled = false;
    }

    public override void OnDestroy()
    {
        if (resumeButton != null)
            resumeButton.onFire -= OnResumeClicked;
        EventBus.RemoveListenersOf(this);
        Services.HideBanner();
        base.OnDestroy();
    }

    public static bool CanQuit()
    {
        return !Services.TutorialBlocksQuit;
    }

    public static void GreyOut(GameObject target)
    {
        foreach (ToolkitSprite sprite in target.GetComponentsInChildren<ToolkitSprite>(true))
            LocalizedSprite.SetShader(sprite, false);
    }

    public void RefreshOptionIcons()
    {
        OptionsRecord options = SaveManager.Options;
        ShowOption(options.OptionB == 1, optionBIcon, OptionBOnSprite, OptionBOffSprite, optionBMark);
        ShowOption(options.OptionA == 1, optionAIcon, OptionAOnSprite, OptionAOffSprite, optionAMark);
    }

    static void ShowOption(bool on, ToolkitSprite icon, string onSprite, string offSprite, GameObject mark)
    {
        if (icon != null)
            icon.SetSprite(on ? onSprite : offSprite);
        if (mark != null)
            mark.SetActive(on);
    }

    // The icons follow through the options-changed event.
    public void OnOptionAClicked(MenuButton button)
    {
        SoundOptionToggle.ToggleA();
    }

    public void OnOptionBClicked(MenuButton button)
    {
        SoundOptionToggle.ToggleB();
    }

    // With the ads service off (offline, or before its session) no banner
    // can load, so none is missing; with it on, a missing banner is a fault.
    public void ShowBannerAd(EventPayload payload)
    {
        if (Services.BannerLoaded)
            Services.ShowBanner();
        else if (!AdsServiceOn)
            Debug.Log("Pause menu: the ads service is off; no banner");
        else
            Debug.LogError("Pause menu: the banner is not loaded");
    }

    static bool AdsServiceOn
    {
        get { return HalveryManager.IsInitialized && HalveryAds.IsInitialized(); }
    }

    public void HideBannerAd(EventPayload payload)
    {
        Services.HideBanner();
    }

    // On the scheduler, so that stopping the screen's coroutines leaves it running.
    public void OnResumeClicked(MenuButton button)
    {
        SharedRoutineHost.Get().StartCoroutine(ResumeAfterCountdown());
    }

    public void OnQuitClicked(MenuButton button)
    {
        EventBus.Broadcast(BannerHideEvent);
        StartCoroutine(ConfirmQuit());
    }

    public void OnRetryClicked(MenuButton button)
    {
        if (Services.SelectedRiderUnlocked)
        {
            EventBus.Broadcast(RetryEvent);
            Services.ClearMissionCollection();
            Retry();
        }
        else
        {
            ShowLockedEntry();
        }
    }

    public void Retry()
    {
        if (!Services.SelectedRiderUnlocked)
        {
            Debug.LogError("Pause menu: the selected rider is locked");
            ShowLockedEntry();
            return;
        }
        Services.ApplyRetryTutorialStage();
        if (Services.WalletCoversEntryFee)
            Services.QuitToMenu();
        else
            StartCoroutine(ShowNotEnoughCoins());
    }

    void ShowLockedEntry()
    {
        ShowOverMenu(Services.LockedEntryRequest(Services.SelectedRiderId));
    }

    // The menu lies beside the popups, where touches reach it under them;
    // a popup it opens covers it, so its buttons wait for the answer.
    Coroutine ShowOverMenu(PopupDescriptor request)
    {
        if (request == null)
            return null;
        request.opener = gameObject;
        return PopupManager.Exists ? PopupManager.Instance.Show(request) : null;
    }

    // Delivered by name when something interrupts the countdown.
    public void InterruptResume()
    {
        if (resuming)
            CancelResume();
    }

    public void CancelResume()
    {
        StopAllCoroutines();
        foreach (GameObject hidden in hiddenWhileCounting)
        {
            if (hidden != null)
                hidden.SetActive(true);
        }
        Show();
        ShowElements();
        resuming = false;
        resumeCancelled = true;
    }

    // Switches the screen on and replays the active elements' show sequence.
    public void ShowElements()
    {
        gameObject.SetActive(true);
        foreach (SequencePlayer element in elements)
        {
            if (element != null && element.gameObject.activeInHierarchy)
                element.PlayByName(MainMenuScreen.ShowSequenceName, true);
        }
    }

    public void ShowPointsPopup(MenuButton button)
    {
        ShowOverMenu(Services.PointsRequest());
        StartCoroutine(ClearPointsFlag());
    }

    public void ShowCountdownDigit(int digit)
    {
        SequencePlayer[] digits = { countdownDigit0, countdownDigit1, countdownDigit2, countdownDigit3 };
        if (digit < 0 || digit > 3)
            return;
        foreach (SequencePlayer shown in digits)
        {
            if (shown == null)
                return;
        }
        for (int i = 0; i < digits.Length; ++i)
            digits[i].gameObject.SetActive(i == digit);
        digits[digit].PlayByName(MainMenuScreen.ShowSequenceName, false);
    }
}
