using System.Collections.Generic;

// A mission as the catalogue reads it: its id and its objectives.
public sealed class CatalogMission
{
    public string Id;
    public List<CatalogObjective> Objectives = new List<CatalogObjective>();
}

public sealed class CatalogObjective
{
    public string Id;
    public int RewardPoints;
    // The picture the race briefing shows for a mission's first objective.
    public string ImageName;
}

// The missions the catalogue's definitions are linked to.
public interface ICatalogMissions
{
    // The first mission that lists the objective; null when none does.
    CatalogMission FindMissionOfObjective(string objectiveId);
    // Null when no mission has the id.
    CatalogMission FindMission(string missionId);
    bool IsObjectiveCompleted(string objectiveId);
    void NotifyDefinitionCompleted(string definitionId);
}

// The roster tables as ResolveEntry searches them (table 0 riders, 1 items).
public interface ICatalogRoster
{
    IList<string> EntryIds(int table);
    // Its own unlock definition is satisfied.
    bool IsUnlocked(int table, string id);
    // The player holds its default variant.
    bool IsOwned(int table, string id);
    int Price(int table, string id);
    bool TryParseStat(string name, out int stat);
    int StatAtLevel(int table, string id, int stat, int level);
    int SavedLevel(int table, string id);
    int LastLevelIndex(int table, string id);
    string SelectedId(int table);
}

// Where the missions, the roster, the reward grant and the progress report
// plug into the catalogue. An empty slot answers "nothing": no mission, no
// candidates, no grant, no report.
public static class ContentCatalogServices
{
    public static ICatalogMissions Missions;
    public static ICatalogRoster Roster;
    // Grants a completed definition's reward (once per definition).
    public static System.Action<ContentDefinition> GrantReward;
    // Reports the number of completed definitions as player progress.
    public static System.Action<int> ReportProgress;

    public static void Reset()
    {
        Missions = null;
        Roster = null;
        GrantReward = null;
        ReportProgress = null;
    }
}
