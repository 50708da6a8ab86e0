using System;
using System.Collections;
using OrvexEngine;

// The popups the results bring after the rows: every few races the content
// entry's reward, and when due the daily bonus and the missions of a group
// completed in the race.
public sealed partial class RaceResultsRaceServices
{
    // How many races pass between two content reward popups; none without it.
    public const string ContentRewardRacesKey = "content_reward_races";
    // The races counted towards the next content reward popup.
    public const string ContentRewardCounter = "content_reward_race_count";

    public IEnumerator RevealContentReward()
    {
        ContentCatalog catalog = ContentCatalog.Instance;
        ContentDefinition definition = catalog.GetCurrentDefinition();
        int threshold;
        if (definition == null || !GameConfig.TryGetInt(ContentRewardRacesKey, out threshold, 0) || threshold <= 0)
            yield break;
        var counted = new CountedItemTable(SaveManager.Data.countedEntries);
        counted.Increment(ContentRewardCounter);
        if (counted.GetCount(ContentRewardCounter) < threshold)
            yield break;
        string entry = catalog.ResolveEntry(definition);
        int table = definition.CandidateTable == RosterTable.Items ? 1 : 0;
        ICatalogRoster roster = ContentCatalogServices.Roster;
        bool owned = entry != null && roster != null && roster.IsOwned(table, entry);
        counted.AddCount(ContentRewardCounter, -counted.GetCount(ContentRewardCounter));
        SaveManager.Save();
        PopupDescriptor request = ContentRewardRequest(ContentRewardKind(table, owned), entry);
        if (request != null)
            yield return ScreenPopups.Open(request);
    }

    // 0: an owned entry of the first table, 1: one not yet owned; 2 and 3
    // the same for the second table.
    public static int ContentRewardKind(int table, bool owned)
    {
        return (table == 1 ? 2 : 0) + (owned ? 0 : 1);
    }

    // Nothing to show without an entry.
    public static PopupDescriptor ContentRewardRequest(int kind, string entry)
    {
        if (string.IsNullOrEmpty(entry))
            return null;
        switch (kind)
        {
        case 0: return new PopupKind06(entry);
        case 1: return new FirstTableItemDescriptor(entry, null);
        case 2: return new PopupKind07(entry);
        default: return new SecondTableItemDescriptor(entry);
        }
    }

    public IEnumerator RevealExtras()
    {
        IEnumerator shown = IsDailyBonusDue(GameClock.Now()) ? OpenInTurn(new DailyBonusRequest()) : null;
        while (shown != null && shown.MoveNext())
            yield return shown.Current;
        MissionGroup group = UnannouncedGroup();
        shown = group != null ? OpenInTurn(new MissionGroupResultsRequest(group)) : null;
        while (shown != null && shown.MoveNext())
            yield return shown.Current;
    }

    // A track that shows its messages through the scene's message queue
    // shows them one at a time: the results' popups take their turn there,
    // after the messages already up.
    static IEnumerator OpenInTurn(PopupDescriptor request)
    {
        var queue = OrvexEngine.Object.FindObjectOfType(typeof(PopupMessageQueue)) as PopupMessageQueue;
        if (queue == null)
        {
            yield return ScreenPopups.Open(request);
            yield break;
        }
        IEnumerator turn = queue.InTurn(() => ScreenPopups.Open(request));
        while (turn.MoveNext())
            yield return turn.Current;
    }

    public static bool IsDailyBonusDue(DateTime now)
    {
        return DailyBonusPanel.IsDue(now);
    }

    // The group of the first mission completed and not yet announced; none
    // without the missions' tracker.
    public static MissionGroup UnannouncedGroup()
    {
        if (!PlayerProgressTracker.Exists)
            return null;
        foreach (string id in SaveManager.Data.unannouncedMissionIds)
        {
            MissionGroup group = GeneralMissionManager.FindGroupOfMission(id);
            if (group != null)
                return group;
        }
        return null;
    }
}
