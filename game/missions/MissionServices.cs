using System;

// The running race as the mission managers read it.
public interface IMissionRaceSession
{
    // Elapsed race time in seconds.
    float TotalTime { get; }
    // The id of the race's play-mode record.
    string PlayModeId { get; }
    // The id of the player's racer controller.
    string PlayerRacerId { get; }
    void IncrementMissionCounter();
}

// The game-services platform as the achievements report to it.
public interface IAchievementReporter
{
    bool IsAuthenticated { get; }
    void ShowCompletionBanner(bool show);
    void ReportAchievementProgress(string id, double percent);
}

// The ownable catalogue as rewards grant from it.
public interface IOwnableGrants
{
    // False when the catalogue has no entry of that id.
    bool HasEntry(string id);
    // Grants the entry; false when the grant failed.
    bool Grant(string id);
    void GrantDefault();
}

// The current content entry as the general mission manager tests it.
public interface IMissionContent
{
    // Null when the catalogue has no definition of the entry.
    bool? GetEntryFlag(string entryId);
    int GetEntryValue(string entryId);
    int GetEntryKind(string entryId);
    // Grants the ownable items of the entry's definition, records them in
    // the save and shows the pending notices; nothing without a definition.
    void GrantContentRewards(string entryId);
}

// What the missions ask of other areas. Each area fills its slot when it
// starts; an empty slot is the absent service: start-up not finished (the
// tracker waits), no race session, no game services, no ownable catalogue,
// no content catalogue (the current entry's flag reads as set).
public static class MissionServices
{
    public static Func<bool> StartupReady;
    public static IMissionRaceSession Race;
    public static IAchievementReporter Achievements;
    public static IOwnableGrants Ownables;
    public static IMissionContent Content;
    // Shows the slot entry of an id; false when there is none.
    public static Func<string, bool> SlotPrompt;

    public static bool RaceExists
    {
        get { return Race != null; }
    }

    public static void Clear()
    {
        StartupReady = null;
        Race = null;
        Achievements = null;
        Ownables = null;
        Content = null;
        SlotPrompt = null;
    }
}
