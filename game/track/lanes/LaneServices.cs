using System;

// What the lane network and the section manager ask of areas that are not
// here yet (the level progress, the race session, the bundle registry).
// The owners fill the slots; an empty slot is skipped.
public static class LaneServices
{
    // The level progress: the runner has entered the next section.
    public static Action SectionEntered;

    // The race session's current mode (1 plays the fixed section).
    public static Func<int> RaceMode;

    // The bundle registry: unload the bundle of that name, with everything
    // loaded from it when the flag is set.
    public static Action<string, bool> UnloadBundle;

    public static void NotifySectionEntered()
    {
        if (SectionEntered != null)
            SectionEntered();
    }

    public static int CurrentRaceMode()
    {
        return RaceMode != null ? RaceMode() : 0;
    }

    public static void Reset()
    {
        SectionEntered = null;
        RaceMode = null;
        UnloadBundle = null;
    }
}
