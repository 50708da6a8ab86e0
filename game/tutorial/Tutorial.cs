using OrvexEngine;

// The tutorial as the race sees it: whether one runs, its speed value and
// the action gate that lets only the awaited steering action through.
// Main thread only.
public sealed partial class Tutorial
{

    public const int CodeUp = 10;
    public const int CodeLeft = 20;
    public const int CodeDown = 30;
    public const int CodeRight = 40;
    // Awaited while the tutorial lets the player change lane either way.
    public const int CodeEitherSide = 50;
    public const int FinalStage = 10000;
    // The speed value when no enabled tutorial exists.
    public const float DefaultFloat = 60f;

    // The running tutorial, none outside a tutorial race.
    public static Tutorial Current;
    // While clear the action gate admits every action.
    public static bool Active;
    public static bool TutorialRace;
    public static bool StepTriggerReached;
    // The input code the current step waits for; 0 waits for none.
    public static int AwaitedCode;
    // The tutorial race's pace-setter racer.
    public static PaceSetterInput PaceSetter;
    public const string StageChangedEvent = "TutorialStageChanged";
    public const string StepStartedEvent = "TutorialStepStarted";
    public const string StepRestartEvent = "TutorialStepRestart";

    public bool enabled = true;
    public int stage;
    public float tutorialFloat = DefaultFloat;

    public static bool IsRunning()
    {
        return Current != null && Current.stage < FinalStage;
    }

    public static float GetTutorialFloat()
    {
        return Current != null && Current.enabled ? Current.tutorialFloat : DefaultFloat;
    }

    public static bool IsTutorialFloatZero()
    {
        return GetTutorialFloat() == 0f;
    }

    public static bool AdmitsAction(int code)
    {
        if (!Active || AwaitedCode == 0 || AwaitedCode == code)
            return true;
        return AwaitedCode == CodeEitherSide && (code == CodeLeft || code == CodeRight);
    }

    // The stage is kept in the save as well, so the next start resumes there
    // and a finished tutorial stays finished.
    public static void SetStage(int stage)
    {
        if (Current == null || !Current.enabled)
            return;
        ChangeStage(stage);
        RecordStage(stage);
    }

    static void ChangeStage(int stage)
    {
        EventBus.Broadcast(StageChangedEvent, stage);
        Current.stage = stage;
        if (stage >= FinalStage && TutorialRace)
        {
            AskMenuForNextStep();
            EndRace();
        }
    }

    // Moves forward only.
    public static void AdvanceToStage(int stage)
    {
        if (Current != null && Current.enabled && stage >= Current.stage)
            SetStage(stage);
    }

    // The step of an input code: the gate waits for it, obstacles may be hit
    // again, and its routine shows it until the player performs it (one
    // already on show, restarted after a hit, keeps its routine).
    public static void RunStepRoutine(int code, int stage)
    {
        Debug.Log("Tutorial: step " + code + " at stage " + stage);
        AwaitedCode = code;
        EventBus.Broadcast(BreakableObstacle.ObstacleHitReset);
        EventBus.Broadcast(StepStartedEvent, code, stage);
        if (code != 0 && ShownStep != code)
            PersistentCoroutineHost.Get().StartCoroutine(RunStep(code, stage));
    }

    // The player's racer ran into something: the step starts again.
    public static void RestartStep()
    {
        EventBus.Broadcast(StepRestartEvent);
        if (Current != null)
            RunStepRoutine(AwaitedCode, Current.stage);
    }

    // Back to no tutorial (a new race, or a test).
    public static void Clear()
    {
        EndHold();
        DropMenuStep();
        if (Current != null)
            EventBus.RemoveListenersOf(Current);
        if (FoundationServices.TutorialStage == Current)
            FoundationServices.TutorialStage = null;
        Current = null;
        Active = false;
        TutorialRace = false;
        StepTriggerReached = false;
        AwaitedCode = 0;
        PaceSetter = null;
        ShownStep = 0;
        ReachedStep = 0;
        HoldFirst = false;
        HoldSecond = false;
    }
}
