using System;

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
