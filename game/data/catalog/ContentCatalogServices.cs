using System.Collections.Generic;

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
