using System.Collections;
using OrvexEngine;

// The race's missions, once the general mission manager has started: a race
// entered from the map plays the mission group its catalogue entry names;
// otherwise the day's slots, where the tracker's table has them; otherwise
// the level's own group. Missions already running are kept, but for the
// day's missions where the catalogue names a group. A level whose
// missions are not the race's own names no group and starts none.
public partial class RaceSession
{
    // [string "group", "daily" or "kept"] once the race's missions are in:
    // a group started, the day's slots entered, or the missions running kept.
    public const string MissionsStartedEvent = "RaceMissionsStarted";
    public const int DailySlotsKey = 1;

    // The level's own mission group; empty, the race starts no missions.
    public string missionGroup = "";
    // The HUD's mission bar, kept asleep until the race's missions are in:
    // it matches its segments to them as it wakes.
    public GameObject missionBar;

    IEnumerator StartRaceMissions()
    {
        while (!GeneralMissionManager.Exists || !GeneralMissionManager.Instance.IsInitialised)
            yield return null;
        GeneralMissionManager missions = GeneralMissionManager.Instance;
        bool dailySlots = PlayerProgressTracker.Instance.GetMissionsForKey(DailySlotsKey) != null;
        string catalogueGroup = CatalogueMissionGroup();
        // The day's missions step aside for a catalogue race's group; they
        // stay saved and are entered again at the next start.
        if (missions.ActiveMissionIds.Count > 0 && string.IsNullOrEmpty(missions.CurrentGroupId) && KnownGroup(catalogueGroup))
        {
            missions.ActiveMissionIds.Clear();
            Debug.Log("RaceSession: the day's missions step aside for the mission group " + catalogueGroup);
        }
        string kind = missions.ActiveMissionIds.Count > 0 ? "kept" : "group";
        if (missions.ActiveMissionIds.Count == 0)
            StartMissionGroup(missions, catalogueGroup);
        if (missions.ActiveMissionIds.Count == 0 && !dailySlots)
            StartMissionGroup(missions, missionGroup);
        if (missions.ActiveMissionIds.Count == 0 && dailySlots)
        {
            missions.FillSlots();
            kind = "daily";
            Debug.Log("RaceSession: the day's missions entered (" + missions.ActiveMissionIds.Count + ")");
        }
        if (missionBar != null)
            missionBar.SetActive(true);
        EventBus.Broadcast(MissionsStartedEvent, kind);
    }

    // The race's own content: the save's current definition is the map's
    // last pick, which a later race from the menu does not play.
    static string CatalogueMissionGroup()
    {
        ContentDefinition race = ContentCatalog.Instance.TryGetDefinition(RaceState.currentContentId);
        return race != null ? race.MissionId : null;
    }

    static bool KnownGroup(string group)
    {
        return !string.IsNullOrEmpty(group) && PlayerProgressTracker.Instance.FindMissionGroup(group) != null;
    }

    // Played with the selected rider, else the first one owned.
    static void StartMissionGroup(GeneralMissionManager missions, string group)
    {
        if (!KnownGroup(group))
            return;
        PlayerSaveData data = SaveManager.Data;
        OwnedItemRecord rider = data.GetSelectedItem(0);
        if (rider == null && data.ownedItems[0].Count > 0)
            rider = data.ownedItems[0][0];
        if (rider == null)
        {
            Debug.LogError("RaceSession: no rider to play the mission group " + group);
            return;
        }
        missions.StartGroup(group, rider.id);
        Debug.Log("RaceSession: mission group " + group + " started with " + rider.id);
    }
}
