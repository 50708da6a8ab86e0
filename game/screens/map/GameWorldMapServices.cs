using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// What the world map screen needs, from the saved data and the content
// catalogue of the menus. The globe focuses on the saved current content;
// the progress is the count of visited definitions. The lists the screen
// keeps for itself (focus, pending items, popup queue, offers shown,
// levels announced) last as long as the services: the menus install them
// once. The sample sells no offer on the map and counts nothing for the
// counter popup; its popups are the menu's, shown through the popup manager.
public sealed class GameWorldMapServices : IWorldMapServices
{
    readonly List<string> focusList = new List<string>();
    readonly List<string> missionIds = new List<string>();
    readonly List<string> announcedLevels = new List<string>();
    readonly List<string> pendingItems = new List<string>();
    readonly List<string> popupQueue = new List<string>();
    readonly List<string> purchasedOffers = new List<string>();
    readonly List<string> shownOffers = new List<string>();
    public int screenStarts;
    // The map's popups stand this much nearer than the popups' depth, in
    // front of the globe, which reaches out of the map towards the camera.
    public const float GlobeClearance = -100f;

    static ContentCatalog Catalog
    {
        get { return ContentCatalog.Instance; }
    }

    public string CurrentLevelId
    {
        get { return SaveManager.Data.currentDefinitionId ?? string.Empty; }
    }

    public string DefaultLevelId
    {
        get { return string.Empty; }
    }

    public string DefaultLinkedLevelId
    {
        get { return string.Empty; }
    }

    public int ProgressCount
    {
        get { return SaveManager.Data.visitedDefinitionIds.Count; }
    }

    public List<string> FocusList
    {
        get { return focusList; }
    }

    public List<string> MissionIds
    {
        get { return missionIds; }
    }

    public string MissionGroupOf(string missionId)
    {
        return Catalog.FindGroupIdByMission(missionId);
    }

    public List<string> AnnouncedLevels
    {
        get { return announcedLevels; }
    }

    public string FinalContentLevelId
    {
        get { return null; }
    }

    public bool IsCompleted(string levelId)
    {
        ContentDefinition definition = Catalog.TryGetDefinition(levelId);
        return definition != null && Catalog.IsCompleted(definition);
    }

    public void Save()
    {
        SaveManager.Save();
    }

    public IEnumerator ShowPopup(string popup, object argument)
    {
        if (!PopupManager.Exists)
        {
            Debug.LogError("GameWorldMapServices: no popup manager to show " + popup);
            yield break;
        }
        yield return PopupManager.Instance.Show(RequestFor(popup, argument), 0f, 0f, GlobeClearance);
    }

    // The map's messages are the menu's message popup, its log-in's wait the
    // menu's; the others their own prefabs.
    static PopupDescriptor RequestFor(string popup, object argument)
    {
        if (popup == WorldMapScreen.MessagePopup)
            return ScreenPopups.Message(argument as string);
        if (popup == WorldMapScreen.LogInWaitPopup)
            return PopupKind32.LogInWait(argument as string);
        return new MenuPopupRequest(popup, argument);
    }

    public IEnumerator ShowPopupAfterClosing(string popup, object argument, IEnumerable<string> panelKinds)
    {
        if (!PopupManager.Exists)
        {
            Debug.LogError("GameWorldMapServices: no popup manager to show " + popup);
            yield break;
        }
        yield return PopupManager.Instance.ShowAfterBroadcasts(RequestFor(popup, argument), panelKinds, 0f, 0f, GlobeClearance);
    }

    // The saved progress points, within the ranks the mission table knows.
    public int ProgressValue
    {
        get { return SaveManager.Data.GetCappedProgressPoints(); }
    }

    public List<string> PendingItems
    {
        get { return pendingItems; }
    }

    public List<string> PopupQueue
    {
        get { return popupQueue; }
    }

    public bool CounterFlag
    {
        get { return false; }
    }

    public int CounterX
    {
        get { return 0; }
    }

    public int CounterY
    {
        get { return 0; }
    }

    public string ShopItemOf(string levelId)
    {
        return null;
    }

    public string OfferIdFor(string itemId)
    {
        return null;
    }

    public List<string> PurchasedOffers
    {
        get { return purchasedOffers; }
    }

    public List<string> ShownOffers
    {
        get { return shownOffers; }
    }

    public int FinalContentUnlockState
    {
        get { return 0; }
    }

    public void MarkFinalContent()
    {
    }

    public bool ShopReady
    {
        get { return true; }
    }

    public bool MarkersBusy
    {
        get { return ContentMapNode.busy; }
    }

    public bool StoryPanelWaiting
    {
        get { return false; }
    }

    public IEnumerator StoryPanelRoutine(Action finished)
    {
        if (finished != null)
            finished();
        yield break;
    }

    // The map's start runs the mission check: missions the player has
    // completed meanwhile are announced (the banners show their news).
    public void ScreenStarted()
    {
        ++screenStarts;
        if (GeneralMissionManager.Exists)
            GeneralMissionManager.Instance.CheckCompletions(null, true);
    }
}
