using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The main menu's services as the game answers them: the gift is the timed
// offer of GameMainMenuGift.cs, the video is the rewarded-ads manager's gift
// placement, the social flow is FacebookFlow.
public sealed partial class GameMainMenuServices : IMainMenuServices
{
    public const string GiftVideoPlacement = RewardedAdsManager.RewardedPlacement;
    public const string WebLinkAddress = "https://www.trevan-games.example/";
    public const string OfferPrefab = "TimedOffer";
    // The ids of the catalogue's entries the menu announces as offers,
    // separated by commas.
    public const string OffersConfigKey = "menu_offers";
    public const string AnnouncementName = "menu_offers";
    // Hours after the first start before the offers are announced.
    public const string OffersDelayConfigKey = "menu_offers_after_hours";

    static readonly List<object> offersToAnnounce = new List<object>();

    public bool CatalogReady { get { return ContentCatalog.Instance.Status.done; } }
    public bool ShopReady { get { return ShopPurchasableManager.IsReady; } }
    public bool SocialFlowExists { get { return FacebookFlow.Exists; } }
    public bool LoggedIn { get { return FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn; } }

    public bool InternetReachable
    {
        get { return Application.internetReachability != NetworkReachability.NotReachable; }
    }

    static RewardedAdsManager Ads
    {
        get { return RewardedAdsManager.Exists ? RewardedAdsManager.Instance : null; }
    }

    public bool GiftVideoNotFailed { get { return Ads != null && Ads.IsPlacementAvailable(GiftVideoPlacement); } }
    public bool GiftVideoLoaded { get { return Ads != null && Ads.IsPlacementReady(GiftVideoPlacement); } }
    public bool VideoServiceReady { get { return Ads != null && Ads.IsLoggedIn(); } }

    public void ClearVideoCallbacks()
    {
        if (Ads != null)
            Ads.ClearResultCallbacks();
    }

    // Read once when the menu's timed offers are loaded, so that taking one
    // while they are announced does not move the others.
    public IList<object> OffersToAnnounce { get { return offersToAnnounce; } }

    public void RefreshTimedOffers()
    {
        if (!TimedOfferManager.Exists)
            return;
        TimedOfferManager manager = TimedOfferManager.Instance;
        if (!manager.ready && !loading)
        {
            loading = true;
            manager.StartCoroutine(LoadWhenCatalogueReady(manager));
        }
        manager.StartRefresh();
    }

    static bool loading;

    // The offers are entries of the catalogue, which the progress tracker
    // fills from the mission table once it has loaded. They load no earlier
    // than the next fixed step: the menu's show asks for the refresh before
    // it listens for the offers the refresh announces.
    static IEnumerator LoadWhenCatalogueReady(TimedOfferManager manager)
    {
        do
            yield return new WaitForFixedUpdate();
        while (PlayerProgressTracker.Exists && !PlayerProgressTracker.Instance.IsLoaded);
        loading = false;
        if (manager == null || manager.ready)
            yield break;
        string ids;
        int hours;
        GameConfig.TryGetString(OffersConfigKey, out ids, string.Empty);
        GameConfig.TryGetInt(OffersDelayConfigKey, out hours, 0);
        LoadMenuOffers(manager, ids, hours);
    }

    // The configured offers the player has not taken; while there are any,
    // one timed offer announces them, due the configured hours after the
    // player's first start (a new player is not met by an offer).
    public static void LoadMenuOffers(TimedOfferManager manager, string ids, int hours)
    {
        if (PopupServices.Offers == null)
            PopupServices.Offers = new CatalogOfferStore();
        offersToAnnounce.Clear();
        foreach (string part in (ids ?? string.Empty).Split(','))
        {
            string id = part.Trim();
            if (id.Length == 0)
                continue;
            OwnableEntry entry = OwnableCatalog.Instance.TryGetEntry(id);
            if (entry == null)
                Debug.LogError("Main menu: the offer " + id + " is not in the catalogue");
            else if (!OwnableCatalog.Instance.IsOwned(entry))
                offersToAnnounce.Add(entry);
        }
        if (offersToAnnounce.Count > 0 && !manager.offers.Exists(o => o != null && o.name == AnnouncementName))
        {
            DateTime firstRun = SaveManager.Data.firstRunTime;
            if (firstRun == default(DateTime))
                firstRun = GameClock.Now();
            manager.offers.Add(new TimedOffer { name = AnnouncementName, eventName = MainMenuScreen.OffersToAnnounceEvent,
                                                dueTime = firstRun.AddHours(hours) });
        }
        manager.ready = true;
    }

    public bool PopupStackEmpty { get { return !PopupManager.Exists || !PopupManager.Instance.HasOpenPopups; } }

    public PopupDescriptor PanelRequest(MainMenuPanel panel)
    {
        return new MenuPopupRequest(panel.ToString());
    }

    public PopupDescriptor OfferRequest(object offer)
    {
        return new MenuPopupRequest(OfferPrefab, offer);
    }

    public PopupDescriptor MessageRequest(string text)
    {
        return ScreenPopups.Message(text);
    }

    public string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    public string CurrentLanguage { get { return LocalizationStringTable.Instance.CurrentLanguage; } }

    public void OpenWebLink()
    {
        Application.OpenURL(WebLinkAddress);
    }

    public void PrepareMenuSession()
    {
        if (MapNodeServices.Current != null)
            MapNodeServices.Current.SetRaceMode(FinishLine.StagedRaceMode);
        if (GeneralMissionManager.Exists)
            GeneralMissionManager.Instance.RefreshSlotsIfDue();
        // A reward a race's launch granted is told of back on the menu.
        if (GeneralMissionManager.Exists && !Tutorial.IsRunning())
            GeneralMissionManager.Instance.ShowNoticesAfterRace();
    }

    // The race set-up of the featured content belongs to the map's services.
    public bool StartFeaturedContent()
    {
        string selection = SaveManager.Data.GetSelectionNameOrDefault();
        List<ContentGroup> groups = ContentCatalog.Instance.GetGroupsWithTag(selection);
        ContentDefinition entry = groups != null && groups.Count > 0 ? FirstEntry(groups[0]) : null;
        if (entry == null)
        {
            Debug.LogError("Main menu: no featured content for " + selection);
            return false;
        }
        IMapNodeServices race = MapNodeServices.Current;
        if (race == null)
            return false;
        race.SetRaceMode(FinishLine.StagedRaceMode);
        race.MarkRaceStarted(entry.id);
        return true;
    }

    static ContentDefinition FirstEntry(ContentGroup group)
    {
        return group != null && group.Definitions.Count > 0 ? group.Definitions[0] : null;
    }

    public void ShowFeaturedModel(string name)
    {
        if (ModelPresenter.Instance != null)
            ModelPresenter.Instance.ShowModel(name, false, false);
    }

    public IEnumerator FadeTransition()
    {
        if (FadeOverlay.Exists)
            return FadeOverlay.Instance.CreateFadeIn(false, false);
        return Empty();
    }

    static IEnumerator Empty()
    {
        yield break;
    }

    public void ReportFirstVisit(string key)
    {
        EventBus.Broadcast(MainMenuScreen.FirstVisitReportedEvent, key);
    }
}
