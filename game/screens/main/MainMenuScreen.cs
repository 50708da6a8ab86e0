using OrvexEngine;

// The main menu: buttons that open the other panels through the popup
// manager, the featured content, the mission badge, the rewarded-video gift
// with its countdown, a banner dismissed for good, a secondary button group
// and a first-run tutorial mode that hides most of the menu.
public partial class MainMenuScreen : MenuScreen
{
    public const string ScreenName = "MainMenu";
    public const string ScreenShownEvent = "ScreenShown";
    public const string MenuCoveredEvent = "MenuCovered";
    public const string MenuUncoveredEvent = "MenuUncovered";
    public const string MenuPopupEvent = "MenuPopup";
    public const string MainMenuClosedEvent = "MainMenuClosed";
    public const string ShopClosedEvent = "ShopClosed";
    public const string LanguageLoadedEvent = "LanguageLoaded";
    public const string MissionNewsEventA = MissionEvents.MissionCompleted;
    public const string MissionNewsEventB = MissionEvents.MissionProgress;
    public const string FirstVisitReportedEvent = "FirstVisitReported";
    public const string OffersToAnnounceEvent = "OffersToAnnounce";
    public const string TutorialHighlightRequestEvent = "TutorialHighlightRequested";
    public const string TutorialHighlightEvent = "TutorialHighlight";
    public const string TutorialHighlightLiteral = "main_menu";
    public const string BannerDismissedEvent = "BannerDismissed";
    public const string PanelEOpenedEvent = "PanelEOpened";
    public const string FeaturedModelFormat = "Featured{0}";
    public const string InfoLabelFormat = "v {0}";
    public const string TutorialHiddenChildA = "Bottom";
    public const string TutorialHiddenChildB = "Corner";
    public const string FirstVisitKey = "first_menu_visit";
    public const string NoConnectionKey = "no_connection";
    public const string VideoUnavailableKey = "video_unavailable";
    // Its own short text: the loading screen's is too wide under the gift.
    public const string GiftLoadingKey = "menu_gift_loading";

    // Set by the level loading when the featured model must show at the next
    // menu show; cleared once it is shown.
    public static bool showFeaturedModelPending;
    public static bool bannerDismissed;

    public MenuButton optionsButton;
    public MenuButton panelAButton;
    public MenuButton webLinkButton;
    public MenuButton panelBButton;
    public TextLabel infoLabel;
    public MenuButton featuredElement;
    public MenuButton panelCElement;
    public ToggleButton spareToggle;
    public ToggleButton shopToggle;
    public MenuButton panelFElement;
    public GameObject facebookButtonObject;
    public ToggleButton panelEToggle;
    public SequencePlayer primaryGroup;
    public SequencePlayer secondaryGroup;
    public GameObject missionBadge;
    public GameObject tutorialHiddenA;
    public GameObject tutorialHiddenB;
    public GameObject tutorialHiddenC;
    public MenuButton giftButton;
    public Component[] giftReadySprites = new Component[0];
    public GameObject[] giftReadyObjects = new GameObject[0];
    public LocalizedTextMesh giftRewardLabel;
    public GameObject giftSpinner;
    public GameObject dismissibleBanner;
    public MenuButton panelDButton;
    public LocalizedTextMesh giftCountdownLabel;
    public bool giftReady;
    public bool tutorialMode;
    public bool panelCPointed;
    public bool buttonsRegistered;

    static IMainMenuServices Services
    {
        get { return MainMenuServices.Current; }
    }

    // The race's way back to the menu asks for the featured model through this slot.
    public override void Awake()
    {
        base.Awake();
        RaceSession.SetFeaturedModelPending = pending => showFeaturedModelPending = pending;
        ListenForTutorialPointer();
    }

    public override void Show()
    {
        base.Show();
        if (bannerDismissed)
            OnBannerDismissed(new EventPayload(new object[0]));
        RegisterButtons();
        RegisterTutorialFeedback();
        RefreshInfoLabel();
        RefreshBadge();
        if (featuredElement != null)
            ShowFeaturedOrWait();
        StartCoroutine(ShowFacebookButtonWhenReady());
        StartCoroutine(RefreshGiftWhenShopReady());
        Services.PrepareMenuSession();
        RegisterListeners();
        if (Tutorial.IsRunning())
            EnterTutorialMode();
        EventBus.Broadcast(ScreenShownEvent, null, ScreenName);
        EventBus.Broadcast(MenuUncoveredEvent);
    }

    // Shown with the catalogue already ready, the model shows and the pending
    // flag stays set; only the waiting routine clears it.
    void ShowFeaturedOrWait()
    {
        if (Services.CatalogReady)
        {
            featuredElement.gameObject.SetActive(true);
            if (showFeaturedModelPending)
                ShowFeaturedModel();
        }
        else
        {
            featuredElement.gameObject.SetActive(false);
            StartCoroutine(ShowFeaturedWhenCatalogReady());
        }
    }

    public static void ShowFeaturedModel()
    {
        Services.ShowFeaturedModel(string.Format(FeaturedModelFormat, PlayerSaveDataOrEmpty()));
    }

    static string PlayerSaveDataOrEmpty()
    {
        return SaveManager.Data.GetSelectionNameOrDefault();
    }

    // A second show replaces the listeners of the first, so that no event is
    // handled twice.
    void RegisterListeners()
    {
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(LanguageLoadedEvent, this, p => RefreshInfoLabel());
        EventBus.AddListener(ShopClosedEvent, this, p => OnShopClosed());
        EventBus.AddListener(MissionNewsEventA, this, p => RefreshBadge());
        EventBus.AddListener(MissionNewsEventB, this, p => RefreshBadge());
        EventBus.AddListener(OffersToAnnounceEvent, this, p => StartCoroutine(AnnounceOffers()));
        EventBus.AddListener(FacebookFlow.LoggedInEvent, this, p => OnFacebookLoggedIn());
        EventBus.AddListener(TutorialHighlightRequestEvent, this, p => OnTutorialHighlightRequested());
        EventBus.AddListener(BannerDismissedEvent, this, OnBannerDismissed);
        EventBus.AddListener(MenuUncoveredEvent, this, p => FollowTutorial());
    }

    // A panel may restart the tutorial (the settings' reset): the menu shows
    // its tutorial mode as soon as the panel closes, not at its next show.
    void FollowTutorial()
    {
        if (tutorialMode || !Tutorial.IsRunning())
            return;
        EnterTutorialMode();
    }

    public void OnShopClosed()
    {
        if (shopToggle != null)
            shopToggle.Enable(true);
    }

    public void OnFacebookLoggedIn()
    {
        if (facebookButtonObject != null)
            facebookButtonObject.SetActive(false);
        StartCoroutine(RefreshOffersWhenIdle());
    }

    public void OnBannerDismissed(EventPayload payload)
    {
        if (dismissibleBanner != null)
            dismissibleBanner.SetActive(false);
        bannerDismissed = true;
    }

    public override void OnDestroy()
    {
        EventBus.Broadcast(MainMenuClosedEvent);
        EventBus.RemoveListenersOf(this);
        EventBus.RemoveListenersOf(tutorialPointerListener);
        Services.ClearVideoCallbacks();
        base.OnDestroy();
    }

    public void RefreshInfoLabel()
    {
        if (infoLabel != null)
            infoLabel.Text = string.Format(InfoLabelFormat, Services.CurrentLanguage);
    }

    public void RefreshBadge()
    {
        if (missionBadge != null)
            missionBadge.SetActive(SaveManager.Data.unannouncedMissionIds.Count > 0);
    }

    // Every show while the tutorial runs points at the featured button
    // again: back from the featured screen without racing, the player is
    // shown the way once more.
    public void EnterTutorialMode()
    {
        tutorialMode = true;
        for (int i = 0; i < transform.childCount; ++i)
        {
            Transform child = transform.GetChild(i);
            if (child.name == TutorialHiddenChildA || child.name == TutorialHiddenChildB)
                child.gameObject.SetActive(false);
        }
        foreach (GameObject hidden in new[] { tutorialHiddenC, facebookButtonObject, tutorialHiddenA, tutorialHiddenB })
        {
            if (hidden != null)
                hidden.SetActive(false);
        }
        StartCoroutine(HighlightWhenShopReady(featuredElement != null ? featuredElement.gameObject : null));
    }

    public void OnTutorialHighlightRequested()
    {
        panelCPointed = panelCElement != null;
        StartCoroutine(HighlightWhenShopReady(panelCElement != null ? panelCElement.gameObject : null));
        MarkFirstVisitObjective();
    }

    public void MarkFirstVisitObjective()
    {
        PlayerSaveData data = SaveManager.Data;
        if (data.firstVisitKeys.Contains(FirstVisitKey))
            return;
        Services.ReportFirstVisit(FirstVisitKey);
        data.firstVisitKeys.Add(FirstVisitKey);
        data.seenDefinitionHashes.Add(GameUtility.HashString(FirstVisitKey));
        SaveManager.Save();
    }
}
