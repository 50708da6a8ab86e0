using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The menu screen that hosts the globe: builds it around the player's level,
// shows the front world's title, keeps the pending badge and the tutorial
// pointers, and after each build runs the arrival chain of conditional popups.
public partial class WorldMapScreen : MenuScreen
{
    public const string MapNoticeVisibleEvent = "MapNoticeVisible";
    public const string PendingChangedEvent = "PendingItemsChanged";
    public const string PendingRecountEvent = "PendingItemsRecount";
    public const string PendingCueEvent = "SoundCue112";
    public const string PendingPointerRequestEvent = "PendingPointerRequest";
    public const string AnchorPointerRequestEvent = "AnchorPointerRequest";
    public const string PointerShowEvent = "TutorialPointerShow";
    public const string PointerShowAtEvent = "TutorialPointerShowAt";
    public const string PointerHideEvent = "TutorialPointerHide";
    public const string MapButtonLayer = "MapButtons";
    public const string PointerStyle = "map";
    public const string PendingCueText = "pending_items";
    public const string TitleClip = "title";
    public const float TitleSettleSeconds = 0.25f;
    const int NewPlayerProgress = 2;

    public Camera mapCamera;
    public WorldGlobe globe;
    public ToggleButton shopButton;
    public GameObject shopBadge;
    public GameObject notice;
    public LocalizedTextMesh titleImageA, titleImageB;
    public SequencePlayer sequencePlayer;
    public GameObject pendingBadge;
    public GameObject extraObject;
    public bool badgeRoutineBusy;
    public bool pointerShown;
    public bool titleAnimating;

    public static IWorldMapServices Services;

    static bool PopupOpen
    {
        get { return PopupManager.Exists && PopupManager.Instance.HasOpenPopups; }
    }

    public override void Awake()
    {
        base.Awake();
        if (Services == null)
        {
            // The menus install the services before the map scene loads.
            Debug.LogError("WorldMapScreen: no world map services are installed; the map stays idle");
            enabled = false;
            return;
        }
        if (MenuControllerServices.Current != null && mapCamera != null)
            MenuControllerServices.Current.RegisterChannel(mapCamera, MapButtonLayer, false);
        EventBus.AddListener(MapNoticeVisibleEvent, this, p => { if (notice != null) notice.SetActive(p.Get<bool>(0)); });
        EventBus.AddListener(GlobeEvents.FaceChanged, this, p => OnFaceChanged());
        EventBus.AddListener(GlobeEvents.CurrentFace, this, p => AnchorPointer());
        EventBus.AddListener(FacebookFlow.LoggedInEvent, this, p => SocialStateChanged());
        EventBus.AddListener(FacebookFlow.LoggedOutEvent, this, p => SocialStateChanged());
        EventBus.AddListener(MapPopupRequestEvent, this, p => RequestPopupE());
        foreach (string name in new[] { PendingCueEvent, PendingChangedEvent, PendingRecountEvent })
            EventBus.AddListener(name, this, p => UpdatePendingBadge());
        EventBus.AddListener(SequenceToggle.MenuCollapse, this, p => { if (pendingBadge != null) pendingBadge.SetActive(false); });
        EventBus.AddListener(RewardStateChangedEvent, this, p => UpdateRewardButton());
        EventBus.AddListener(PendingPointerRequestEvent, this, p => ShowPendingPointer());
        EventBus.AddListener(AnchorPointerRequestEvent, this,
                             p => EventBus.Broadcast(PointerShowAtEvent, p.Get<object>(0), PointerStyle, mapCamera, GlobeEvents.GlobeLayer));
        if (!Services.ShopReady)
        {
            if (shopButton != null)
                shopButton.Disable(true);
            if (shopBadge != null)
                shopBadge.SetActive(false);
            StartCoroutine(ShopWait());
        }
        if (RaceState.uiFlag)
        {
            RaceState.uiFlag = false;
            StartCoroutine(ShowReturnPanel());
        }
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public override void Start()
    {
        EventBus.AddListener(GlobeEvents.CurrentFace, this, p => OnGlobeBuilt(p.Get<int>(0)));
        if (globe != null)
            globe.StartPreloadShared(SetLightmaps);
        BindButtons();
        if (Services.ProgressCount <= NewPlayerProgress)
        {
            if (rewardButton != null)
                rewardButton.gameObject.SetActive(false);
            if (extraObject != null)
                extraObject.SetActive(false);
        }
        ShowSocialState();
        FocusGlobe();
        Services.ScreenStarted();
        if (notice != null)
            notice.SetActive(false);
        UpdateRewardButton();
    }

    // One lightmap entry per texture, the texture as its far map.
    public static void SetLightmaps(Texture2D[] textures)
    {
        LightmapSettings.lightmaps = LightmapsFor(textures);
    }

    public static LightmapData[] LightmapsFor(Texture2D[] textures)
    {
        var lightmaps = new LightmapData[textures != null ? textures.Length : 0];
        for (int i = 0; i < lightmaps.Length; ++i)
            lightmaps[i] = new LightmapData { lightmap = textures[i] };
        return lightmaps;
    }

    // The globe turns only while no popup covers it.
    public static void EnableGlobeTurning()
    {
        if (!PopupOpen)
        {
            EventBus.Broadcast(GlobeEvents.CanTurnBack, true);
            EventBus.Broadcast(GlobeEvents.CanTurnOn, true);
            return;
        }
        EventBus.Broadcast(GlobeEvents.CanTurnBack, false, false);
        EventBus.Broadcast(GlobeEvents.CanTurnOn, false);
    }

    string CurrentLevel()
    {
        string id = Services.CurrentLevelId;
        return string.IsNullOrEmpty(id) ? null : id;
    }

    // The world and anchor of a level by the catalogue's order; false when no world lists it.
    public static bool FindLevel(string levelId, out string worldId, out int worldIndex, out int anchorIndex)
    {
        worldId = null;
        worldIndex = anchorIndex = 0;
        IList<IGlobeWorld> worlds = GlobeServices.Worlds();
        if (string.IsNullOrEmpty(levelId) || worlds == null)
            return false;
        for (int w = 0; w < worlds.Count; ++w)
        {
            if (worlds[w].Levels == null)
                continue;
            foreach (IGlobeLevel level in worlds[w].Levels)
                if (level.Id == levelId)
                {
                    worldId = worlds[w].Id;
                    worldIndex = w;
                    anchorIndex = level.AnchorIndex;
                    return true;
                }
        }
        return false;
    }

    void FocusGlobe()
    {
        string worldId;
        int world, anchor;
        string current = CurrentLevel();
        string fallback = Services.DefaultLevelId;
        if (current != null && !string.IsNullOrEmpty(fallback) && current != Services.DefaultLinkedLevelId &&
            FindLevel(current, out worldId, out world, out anchor))
        {
            globe.RequestBuild(world, anchor);
            return;
        }
        if (string.IsNullOrEmpty(fallback))
        {
            globe.RequestBuild(0, 0);
            return;
        }
        if (FindLevel(fallback, out worldId, out world, out anchor))
        {
            globe.RequestBuild(world, anchor);
            Services.FocusList.Add(fallback);
            return;
        }
        globe.RequestBuild(0, 0);
    }

    void OnGlobeBuilt(int face)
    {
        if (messagePopupOpen)
        {
            EventBus.Broadcast(MenuOverlayEvent, true);
            messagePopupOpen = false;
        }
        if (Services.StoryPanelWaiting)
        {
            TouchQuery.TouchEnabled = false;
            IEnumerator story = Services.StoryPanelRoutine(() => TouchQuery.TouchEnabled = true);
            if (CoroutineScheduler.Exists)
                CoroutineScheduler.Instance.Enqueue(story, 0);
            else
                StartCoroutine(story);
        }
        StartCoroutine(ArrivalChain(CurrentLevel()));
        ShowWorldTitle(face);
    }

    static string TitleKeyOf(GlobeFace face)
    {
        if (face == null || face.world == null)
            return null;
        CountedItem item = CountedItemCatalog.TryGetItem(face.world.ItemId);
        return item != null ? item.titleKey : null;
    }

    GlobeFace FaceAt(int index)
    {
        return globe != null && index >= 0 && index < globe.faces.Count ? globe.faces[index] : null;
    }

    void SetTitle(string key)
    {
        if (titleImageA != null)
            titleImageA.Key = key;
        if (titleImageB != null)
            titleImageB.Key = key;
    }

    public void ShowWorldTitle(int faceIndex)
    {
        string key = TitleKeyOf(FaceAt(faceIndex));
        if (key != null)
            SetTitle(key);
    }

    public void OnFaceChanged()
    {
        int index = globe.currentFace;
        if (index < 0 || index >= globe.faces.Count)
        {
            Debug.LogError("WorldMapScreen: front face " + index + " outside the " + globe.faces.Count + " faces");
            return;
        }
        if (globe.faces[index] == null)
            return;
        string key = TitleKeyOf(globe.faces[index]);
        if (!titleAnimating && titleImageA != null && !string.IsNullOrEmpty(titleImageA.Key) && titleImageA.Key != key)
            StartCoroutine(TitleChange());
        SetTitle(key);
        AnchorPointer();
    }

    IEnumerator TitleChange()
    {
        titleAnimating = true;
        Coroutine play = sequencePlayer != null ? sequencePlayer.PlayByName(TitleClip, false) : null;
        if (play != null)
            yield return play;
        yield return new WaitForSeconds(TitleSettleSeconds);
        titleAnimating = false;
    }

    // A tutorial's first map visit points at the first anchor of the front face.
    void AnchorPointer()
    {
        if (globe == null || globe.currentFace != 0 || Services.FocusList.Count > 0 || !Tutorial.IsRunning())
            return;
        GlobeFace face = FaceAt(0);
        GameObject[] anchors = face != null ? face.GetAnchors() : null;
        if (anchors == null || anchors.Length == 0)
            return;
        EventBus.Broadcast(PointerShowAtEvent, anchors[0], PointerStyle, mapCamera, GlobeEvents.GlobeLayer);
    }

    void ShowPendingPointer()
    {
        pointerShown = true;
        EventBus.Broadcast(PointerShowEvent, pendingBadge, PointerStyle);
    }

    public void UpdatePendingBadge()
    {
        if (pendingBadge == null)
            return;
        if (Services.PendingItems.Count > 0 && !PopupOpen)
        {
            pendingBadge.SetActive(true);
            StartCoroutine(BadgeCueRoutine());
            return;
        }
        pendingBadge.SetActive(false);
    }

    // The badge's cue waits until popups and markers have settled.
    IEnumerator BadgeCueRoutine()
    {
        if (badgeRoutineBusy)
            yield break;
        badgeRoutineBusy = true;
        yield return null;
        while (PopupOpen)
            yield return null;
        yield return null;
        yield return null;
        while (Services.MarkersBusy)
            yield return null;
        EventBus.Broadcast(CueTrigger.CueRequest, PendingCueText);
        badgeRoutineBusy = false;
    }

    IEnumerator ShopWait()
    {
        while (!Services.ShopReady)
            yield return null;
        if (shopBadge != null)
            shopBadge.SetActive(true);
        if (shopButton != null)
            shopButton.Enable(true);
    }
}
