using System.Collections.Generic;
using OrvexEngine;

// The screen on which the player browses the riders, looks at a turning
// model of one in one of its outfits, and selects, unlocks or buys a rider
// or an outfit. A popup panel: its arguments are the rider and outfit to show.
public partial class RiderSelectScreen : MenuSubPanel
{
    public const string DefaultRiderId = "rider_default";
    public const string TutorialRiderId = "rider_tutorial";
    public const int TutorialFirstStage = 910;
    public const int TutorialLastStage = 929;
    public const float DebounceSeconds = 0.25f;
    public const string ScreenName = "RiderSelect";
    public const string IntroBool = "intro";
    public const string InSequenceName = "in";
    public const string OutSequenceName = "out";
    // [rider id, variant]
    public const string RiderSelectedEvent = "RiderSelected";
    // [rider id]
    public const string RiderUnlockedEvent = "RiderUnlocked";
    public const string ShopPurchasablesChangedEvent = "ShopPurchasablesChanged";
    // [rider id]
    public const string BrowsedRiderChangedEvent = "BrowsedRiderChanged";
    public const string RiderViewRefreshedEvent = "RiderViewRefreshed";
    public const string RiderScreenClosedEvent = "RiderScreenClosed";
    public const string VariantSoundEvent = "VariantSound";

    public static string CurrentRiderId;
    public static string CurrentVariantId;
    public static string PendingRiderId;
    public static string RequestedVariantId;
    public static readonly Dictionary<string, string> LastVariantByRider = new Dictionary<string, string>();

    public Transform turntable;
    public ItemCarousel carousel;
    public GameObject modelParent;
    public SequencePlayer sequences;
    public LocalizedTextMesh nameText;
    public LocalizedTextMesh descriptionText;
    public ToolkitSprite riderSprite;
    public MenuButton togglePanelsButton;
    public SequencePlayer panelA;
    public SequencePlayer panelB;
    public GameObject variantRoot;
    public List<MenuButton> variantButtons = new List<MenuButton>();
    public List<GameObject> variantHighlights = new List<GameObject>();
    public GameObject buyGroup;
    public PurchaseButton buyButton;
    public GameObject grantedBadge;
    public MenuButton confirmUnlockButton;
    public GameObject selectedMarker;
    public MenuButton selectButton;
    public GameObject tokensShortGroup;
    public LocalizedTextMesh tokensShortText;
    public GameObject tokensOkGroup;
    public LocalizedTextMesh tokensOkText;
    public MenuButton tokenUnlockButton;
    public GameObject outfitInfoGroup;
    public LocalizedTextMesh outfitInfoText;
    public GameObject outfitOwnedMark;
    public PriceTag outfitPriceTag;
    public MenuButton linkButton;
    public MenuButton infoButton;
    public GameObject modelRoot;
    public GameObject rankLockGroup;
    public LocalizedTextMesh rankLockText;
    // The row of rider cards beside the model, when the screen has one.
    public RiderViewList riderCards;
    public List<string> idleNamesA = new List<string>();
    public List<string> idleNamesB = new List<string>();
    public GameObject currentModel;
    public float modelRootAltX;
    public Vector3 modelRootHome;
    // Body type of the shown rider: chooses the second idle list.
    public bool secondBodyType;

    public float firstIdleDelay = 2.0f;
    public float idleIntervalMin = 5.0f;
    public float idleIntervalMax = 10.0f;
    public float debounceTimer;
    public float idleTimer;
    public bool panelBShown;
    public bool playOutSequence = true;
    public bool loadRunning;
    public bool modelLoading;

    static IRiderScreenServices Services
    {
        get { return RiderScreenServices.Current; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        Setup(new[] { Argument(arguments, 0), Argument(arguments, 1) });
    }

    public void Setup(object[] args)
    {
        SubscribeButtons();
        FillRiderCards();
        CurrentRiderId = args.Length > 0 ? args[0] as string : null;
        RequestedVariantId = args.Length > 1 ? args[1] as string : null;
        if (CurrentRiderId == null)
            CurrentRiderId = SaveManager.Data.GetSelectedItemId(0);
        if (CurrentRiderId == null)
            CurrentRiderId = DefaultRiderId;
        bool tutorialRider = InTutorialRiderStages();
        if (tutorialRider)
            CurrentRiderId = TutorialRiderId;
        PendingRiderId = CurrentRiderId;
        RememberOwnedVariants();
        Refresh(true);
        if (carousel != null)
        {
            carousel.onCurrentChanged += payload => OnCarouselSelection(payload as string);
            Services.FillCarousel(carousel);
        }
        string lastVariant;
        LastVariantByRider.TryGetValue(CurrentRiderId, out lastVariant);
        EventBus.Broadcast(RiderSelectedEvent, CurrentRiderId, lastVariant);
        if (carousel != null)
        {
            carousel.SelectByName(CurrentRiderId);
            carousel.SetLocked(tutorialRider);
        }
        idleTimer = firstIdleDelay;
        EventBus.AddListener(RiderUnlockedEvent, this, p => Refresh(false));
        EventBus.AddListener(ShopPurchasablesChangedEvent, this, p => Refresh(false));
        EventBus.AddListener(PopupEvents.Shown, this, p => OnPopupStackChanged());
        EventBus.AddListener(PopupEvents.Closed, this, p => OnPopupStackChanged());
        EventBus.Broadcast(MainMenuScreen.ScreenShownEvent, null, ScreenName);
    }

    public static int TutorialStage
    {
        get { return Tutorial.Current != null ? Tutorial.Current.stage : 0; }
    }

    public static bool InTutorialRiderStages()
    {
        int stage = TutorialStage;
        return stage >= TutorialFirstStage && stage <= TutorialLastStage;
    }

    void SubscribeButtons()
    {
        if (buyButton != null)
        {
            buyButton.Grant = GrantShownVariant;
            buyButton.Shortfall += PurchaseCoordinator.ReportShortfall;
        }
        Add(confirmUnlockButton, b => StartCoroutine(ConfirmUnlock()));
        Add(selectButton, b => SelectRider());
        if (tokenUnlockButton != null)
            tokenUnlockButton.onFire = b => CompleteUnlock(null);
        if (modelRoot != null)
            modelRootHome = modelRoot.transform.localPosition;
        Add(infoButton, b => ShowRequest(Services.HowToUnlockRequest()));
        Add(linkButton, b => ShowRequest(Services.LinkRequest(Services.LinkAddress)));
        Add(togglePanelsButton, b => StartCoroutine(TogglePanels()));
        for (int i = 0; i < variantButtons.Count; ++i)
        {
            MenuButton button = variantButtons[i];
            if (button == null)
                continue;
            button.commandArgs = new[] { i.ToString(System.Globalization.CultureInfo.InvariantCulture) };
            button.onFire = OnVariantClicked;
        }
    }

    static void Add(MenuButton button, System.Action<MenuButton> handler)
    {
        if (button != null)
            button.onFire += handler;
    }

    static void ShowRequest(PopupDescriptor request)
    {
        if (PopupManager.Exists && request != null)
            PopupManager.Instance.Show(request);
    }

    public override void Start()
    {
        base.Start();
        StartCoroutine(LoadModel(true));
    }

    void RememberOwnedVariants()
    {
        foreach (OwnedItemRecord item in SaveManager.Data.ownedItems[0])
        {
            if (item != null && item.variants.Contains(PlayerSaveData.DefaultVariantId))
                LastVariantByRider[item.id] = item.selectedVariant;
        }
    }

    public void OnCarouselSelection(string id)
    {
        if (id == PendingRiderId)
            return;
        PendingRiderId = id;
        debounceTimer = DebounceSeconds;
    }

    public void Update()
    {
        if (debounceTimer > 0f)
        {
            debounceTimer -= Time.deltaTime;
            if (debounceTimer <= 0f && PendingRiderId != CurrentRiderId)
            {
                CurrentRiderId = PendingRiderId;
                StartCoroutine(LoadModel(false));
                Refresh(false);
                idleTimer = firstIdleDelay;
                EventBus.Broadcast(BrowsedRiderChangedEvent, CurrentRiderId);
            }
        }
        ClearIdleFlags();
        if (idleTimer > 0f)
        {
            idleTimer -= Time.deltaTime;
            if (idleTimer <= 0f)
            {
                PlayRandomIdle();
                idleTimer = Random.Range(idleIntervalMin, idleIntervalMax);
            }
        }
    }

    List<string> IdleNames
    {
        get { return secondBodyType ? idleNamesB : idleNamesA; }
    }

    Animator ModelAnimator
    {
        get { return currentModel != null ? currentModel.GetComponent<Animator>() : null; }
    }

    // Each idle bool is set for one frame only and so acts as a trigger.
    void ClearIdleFlags()
    {
        Animator animator = ModelAnimator;
        if (animator == null)
            return;
        foreach (string name in IdleNames)
            animator.SetBool(name, false);
    }

    void PlayRandomIdle()
    {
        Animator animator = ModelAnimator;
        if (animator != null && IdleNames.Count > 0)
            animator.SetBool(IdleNames[Random.Range(0, IdleNames.Count)], true);
    }

    public void OnModelLoaded(GameObject model)
    {
        currentModel = model;
        Animator animator = ModelAnimator;
        if (animator != null)
            animator.SetBool(IntroBool, true);
        if (turntable != null)
        {
            turntable.localRotation = Quaternion.identity;
            turntable.localPosition = Vector3.zero;
        }
        if (model != null)
            model.SetActive(true);
        modelLoading = false;
        if (sequences != null)
            sequences.PlayByName(InSequenceName, false);
        playOutSequence = true;
    }

    public void OnPopupStackChanged()
    {
        if (carousel != null && PopupManager.Exists)
            carousel.enabled = PopupManager.Instance.IsTopPopup(gameObject);
    }

    // An engine message: an unowned rider in its basic outfit stands aside.
    public void PlaceModelRoot()
    {
        if (modelRoot == null)
            return;
        bool aside = !SaveManager.Data.HasDefaultVariant(0, CurrentRiderId) && CurrentVariantId == PlayerSaveData.DefaultVariantId;
        Vector3 home = modelRootHome;
        modelRoot.transform.localPosition = aside ? new Vector3(modelRootAltX, home.y, home.z) : home;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        EventBus.Broadcast(RiderScreenClosedEvent);
        Services.ReleaseModels();
        base.OnDestroy();
    }
}
