using OrvexEngine;

// The tutorial's life in the game: created once as a start-up step, its
// stages kept in the save, and the tutorial race (the action gate and the
// pace setter) for a race run while it runs.
public sealed partial class Tutorial
{
    public const string RaceLogPrefix = "Tutorial: ";

    // The game's tutorial, created on first use; the start-up loader reads
    // its configuration, and it takes its stage from the save once loaded.
    public static Tutorial Startup
    {
        get
        {
            if (Current == null)
            {
                Current = new Tutorial();
                Current.Start();
            }
            return Current;
        }
    }

    // A repeated stage is not added again, so the list stays short.
    static void RecordStage(int stage)
    {
        PlayerSaveData data = SaveManager.Data;
        if (data == null)
            return;
        string name = stage.ToString(System.Globalization.CultureInfo.InvariantCulture);
        int count = data.tutorialStageNames.Count;
        if (count > 0 && data.tutorialStageNames[count - 1] == name)
            return;
        data.tutorialStageNames.Add(name);
        if (SaveManager.IsLoaded)
            SaveManager.Save();
    }

    // A race started while the tutorial runs is its race: the gate holds the
    // player's actions to the awaited step and the pace setter runs ahead.
    // Any other race clears what an earlier one left.
    public static bool BeginRace(PaceSetterInput paceSetter)
    {
        EndRace();
        if (!IsRunning())
            return false;
        TutorialRace = true;
        Active = true;
        StepTriggerReached = false;
        PaceSetter = paceSetter;
        Debug.Log(RaceLogPrefix + "race at stage " + Current.stage + (paceSetter != null ? " with " + paceSetter.name : string.Empty));
        return true;
    }

    // The pace setter stops for good once the race flag clears; a racer left
    // standing on the road would block the lane, so it leaves the race.
    public static void EndRace()
    {
        if (TutorialRace)
            Debug.Log(RaceLogPrefix + "race ends at stage " + (Current != null ? Current.stage : FinalStage));
        if (TutorialRace && PaceSetter != null && PaceSetter.gameObject.activeSelf)
        {
            PaceSetter.gameObject.SetActive(false);
            Debug.Log(RaceLogPrefix + "pace setter " + PaceSetter.name + " leaves the race");
        }
        TutorialRace = false;
        Active = false;
        AwaitedCode = 0;
        PaceSetter = null;
        EndHold();
    }
}
