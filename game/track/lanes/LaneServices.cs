using System;
using System.Collections;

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

    // The bundle registry: load the bundles of a section's next piece and
    // invoke the callback once they are loaded.
    public static Action<SectionDefinition, SectionNamePair, SectionPlacedCallback> LoadBundles;

    // The screen fader's routines around a level switch.
    public static Func<IEnumerator> FadeBeginRoutine;
    public static Func<IEnumerator> FadeEndRoutine;

    // The level progress's current section definition: the two values each
    // new section's content receives.
    public static Func<int[]> CurrentSectionValues;

    public static IEnumerator FadeBegin()
    {
        return FadeBeginRoutine != null ? FadeBeginRoutine() : null;
    }

    public static IEnumerator FadeEnd()
    {
        return FadeEndRoutine != null ? FadeEndRoutine() : null;
    }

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
        LoadBundles = null;
        FadeBeginRoutine = null;
        FadeEndRoutine = null;
        CurrentSectionValues = null;
    }
}
