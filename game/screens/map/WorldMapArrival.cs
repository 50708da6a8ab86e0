using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// What the map shows when the player arrives: the chain of conditional
// popups after each globe build, popup E on request and the popups of a
// return from a race.
public partial class WorldMapScreen
{
    public const string MissionPopup = "mission";
    public const string QueuedEntryPopup = "queuedEntry";
    public const string CounterPopup = "counter";
    public const string ShopOfferPopup = "shopOffer";
    public const string FinalContentPopup = "finalContent";
    public const string PopupE = "popupE";
    public const string ReturnPanelPopup = "MapReturn";
    public const string ProgressSummaryPopup = "ProgressSummary";
    public const string ReturnPanelTextKey = "map_return";
    public const string ProgressSummaryTextKey = "map_progress_summary";
    public const string ProgressPlaceholder = "points";
    public const string ArrivalDoneEvent = "ArrivalDone";
    public const string MapPopupRequestEvent = "MapPopupRequest";
    public const string ArrivalClip = "arrival";
    public const float SocialInviteDelaySeconds = 1f;
    public const int SocialInviteUnlockState = 1;

    public bool popupERequested;

    // Start-up has finished or the store's loads are under way; tests stand in.
    public static Func<bool> StartupSettled = () => Loader.IsLoaded || Loader.IsStoreLoadRunning;

    void RequestPopupE()
    {
        popupERequested = true;
        StartCoroutine(Services.ShowPopup(PopupE, true));
    }

    // One popup per run of saved missions of one group.
    public static List<string> MissionGroupsInOrder(List<string> missionIds, Func<string, string> groupOf)
    {
        var groups = new List<string>();
        string previous = null;
        foreach (string id in missionIds)
        {
            string group = groupOf(id);
            if (group == null)
                continue;
            if (groups.Count == 0 || group != previous)
                groups.Add(group);
            previous = group;
        }
        return groups;
    }

    public IEnumerator ArrivalChain(string levelId)
    {
        do
            yield return null;
        while (!StartupSettled());
        foreach (string group in MissionGroupsInOrder(Services.MissionIds, Services.MissionGroupOf))
            yield return StartCoroutine(Services.ShowPopup(MissionPopup, group));
        yield return StartCoroutine(QueuedEntryPopups());
        if (popupERequested)
            yield return StartCoroutine(Services.ShowPopup(PopupE, false));
        if ((Services.CounterFlag && Services.CounterX > 0) || Services.CounterY > 0)
            yield return StartCoroutine(Services.ShowPopup(CounterPopup, null));
        StartCoroutine(ArrivalSequence());
        yield return StartCoroutine(ShopOfferCheck(levelId));
        yield return StartCoroutine(SocialInviteCheck());
        yield return StartCoroutine(FinalContentCheck(levelId));
        EventBus.Broadcast(ArrivalDoneEvent);
        UpdatePendingBadge();
    }

    // The popups empty the queue; a queue that does not shrink is not shown again.
    IEnumerator QueuedEntryPopups()
    {
        List<string> queue = Services.PopupQueue;
        while (queue.Count > 0)
        {
            int before = queue.Count;
            string first = queue[0];
            yield return StartCoroutine(Services.ShowPopup(QueuedEntryPopup, first));
            yield return null;
            if (queue.Count >= before && queue.Count > 0 && queue[0] == first)
            {
                Debug.LogError("WorldMapScreen: the popup of queued entry " + first + " left it queued");
                yield break;
            }
        }
    }

    IEnumerator ArrivalSequence()
    {
        if (sequencePlayer == null)
            yield break;
        while (sequencePlayer != null && (!sequencePlayer.gameObject.activeInHierarchy || sequencePlayer.IsPlaying()))
            yield return null;
        Coroutine play = sequencePlayer != null ? sequencePlayer.PlayByName(ArrivalClip, true) : null;
        if (play != null)
            yield return play;
    }

    IEnumerator ShopOfferCheck(string levelId)
    {
        string item = levelId != null ? Services.ShopItemOf(levelId) : null;
        if (string.IsNullOrEmpty(item))
            yield break;
        string offer = Services.OfferIdFor(item);
        if (offer == null || Services.PurchasedOffers.Contains(offer) || Services.ShownOffers.Contains(item))
            yield break;
        Services.ShownOffers.Add(item);
        yield return StartCoroutine(Services.ShowPopup(ShopOfferPopup, item));
    }

    IEnumerator SocialInviteCheck()
    {
        if (SocialEntryOwned() || FacebookLoggedIn || Services.FinalContentUnlockState != SocialInviteUnlockState)
            yield break;
        Services.MarkFinalContent();
        yield return new WaitForSeconds(SocialInviteDelaySeconds);
        yield return StartCoroutine(Services.ShowPopup(SocialPopup, null));
    }

    IEnumerator FinalContentCheck(string levelId)
    {
        if (levelId == null || !Services.IsCompleted(levelId) || Services.FinalContentLevelId != levelId ||
            Services.AnnouncedLevels.Contains(levelId))
            yield break;
        Services.AnnouncedLevels.Add(levelId);
        Services.Save();
        EventBus.Broadcast(GlobeEvents.InputEnabled, false);
        yield return StartCoroutine(Services.ShowPopup(FinalContentPopup, levelId));
        EventBus.Broadcast(GlobeEvents.InputEnabled, true);
    }

    public IEnumerator CreateShowReturnPanel()
    {
        return ShowReturnPanel();
    }

    // Back from a race: the return panel, with the progress summary shown
    // over it at once; the globe holds still until the return panel closes.
    IEnumerator ShowReturnPanel()
    {
        // Awake runs while the map itself is being opened, perhaps as a
        // popup: a frame later the map is stacked and its panels go over it.
        yield return null;
        EventBus.Broadcast(PopupSoundEvent, true);
        EventBus.Broadcast(GlobeEvents.InputEnabled, false);
        Debug.Log("WorldMapScreen return panel: back from a race, progress " + Services.ProgressValue);
        Coroutine panel = StartCoroutine(Services.ShowPopupAfterClosing(ReturnPanelPopup, Localized(ReturnPanelTextKey),
                                                                        PopupManager.panelKindsToClose));
        StartCoroutine(Services.ShowPopup(ProgressSummaryPopup, ProgressSummaryText(Services.ProgressValue)));
        yield return panel;
        EventBus.Broadcast(GlobeEvents.InputEnabled, true);
        EventBus.Broadcast(PopupSoundEvent, false);
    }

    public static string ProgressSummaryText(int progress)
    {
        var points = new Dictionary<string, string> { { ProgressPlaceholder, PopupDescriptor.FormatNumber(progress) } };
        return LocalizationStringTable.Instance.GetStringWithReplacements(ProgressSummaryTextKey, points);
    }

    static string Localized(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }
}
