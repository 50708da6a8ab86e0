using System.Collections;
using OrvexEngine;

// The hint of one tutorial step: shown until the player performs the step,
// and the short flash of feedback after a mistake.
public sealed partial class Tutorial
{
    public const string StepShownEvent = "TutorialStepShown";
    public const string HintChangedEvent = "TutorialHintChanged";
    public const string HintHiddenEvent = "TutorialHintHidden";
    public const string HintClosedEvent = "TutorialHintClosed";
    public const string FeedbackStartedEvent = "TutorialFeedbackStarted";
    public const string FeedbackRequestedEvent = "TutorialFeedbackRequested";

    // An announcement: shown and hidden without waiting for the player.
    public const int AnnouncementStep = 80;
    // Reported by the handlers when any shown step counts as done.
    public const int AnyStepDone = 100;
    public const int StartStage = 50;

    // The step whose hint is on show, 0 when none.
    public static int ShownStep;
    // The step the player's actions last reported.
    public static int ReachedStep;
    // Set by the steps that hold the racer (60: both, 70: the first only).
    public static bool HoldFirst;
    public static bool HoldSecond;

    public static void SetStepShown(bool shown, int step, object argument)
    {
        if (shown)
        {
            EventBus.Broadcast(StepShownEvent, new TutorialStepRecord(step), argument);
            if (step == 60)
            {
                HoldFirst = true;
                HoldSecond = true;
            }
            else if (step == 70)
            {
                HoldFirst = true;
                HoldSecond = false;
            }
            EventBus.Broadcast(HintChangedEvent);
            ShownStep = step;
        }
        else
        {
            EventBus.Broadcast(HintHiddenEvent);
            EventBus.Broadcast(HintClosedEvent);
            ShownStep = 0;
        }
        ReachedStep = 0;
    }

    public static IEnumerator RunStep(int step, object argument)
    {
        if (step == 0)
            yield break;
        SetStepShown(true, step, argument);
        if (step != AnnouncementStep)
        {
            // In the tutorial race the road stands still until the player
            // acts, or the next trigger would take the step away unperformed;
            // a race left meanwhile lets go.
            int held = TutorialRace ? HoldRace() : 0;
            while (true)
            {
                yield return new WaitForEndOfFrame();
                // A later step took the hint (and the hold) over.
                if (ShownStep != step)
                    yield break;
                if (IsStepDone(step) || (held != 0 && (held != raceHold || RaceSession.PlayerObject == null)))
                    break;
                if (held != 0)
                    StandHeldRacers();
            }
            ReleaseRace(held);
        }
        SetStepShown(false, 0, null);
    }

    // Lane changes either way complete the either-side step; a reported
    // "any step" completes whichever is shown. Both are recorded as the step.
    static bool IsStepDone(int step)
    {
        int reached = ReachedStep;
        if ((step == CodeEitherSide && (reached == CodeLeft || reached == CodeRight)) || reached == AnyStepDone)
        {
            ReachedStep = step;
            return true;
        }
        return reached == step;
    }

    // The feedback flash after a mistake: heard first with the race's mode,
    // then played on the game's lasting coroutine host (the tutorial is no
    // behaviour of its own).
    public static Coroutine ShowFeedback()
    {
        EventBus.Broadcast(FeedbackRequestedEvent, RaceSession.raceMode);
        Debug.Log("Tutorial: feedback shown for race mode " + RaceSession.raceMode);
        return PersistentCoroutineHost.Get().StartCoroutine(PlayFeedback());
    }

    public static IEnumerator PlayFeedback()
    {
        EventBus.Broadcast(FeedbackStartedEvent);
        EventBus.Broadcast(HintChangedEvent, -180.0f);
        yield return new WaitForSeconds(0.2f);
        EventBus.Broadcast(HintChangedEvent);
        yield return new WaitForSeconds(0.8f);
        EventBus.Broadcast(HintClosedEvent);
        EventBus.Broadcast(HintHiddenEvent);
    }

    // The stage the save records last, after the first stage when none.
    // Read from the save, so nothing is recorded again.
    public static void ResetStage()
    {
        if (Current == null || !Current.enabled)
            return;
        ChangeStage(StartStage);
        PlayerSaveData data = SaveManager.Data;
        if (data == null)
            return;
        for (int i = data.tutorialStageNames.Count - 1; i >= 0; --i)
        {
            int stage;
            if (int.TryParse(data.tutorialStageNames[i], out stage))
            {
                ChangeStage(stage);
                return;
            }
        }
    }

    public static IEnumerator ResetStageWhenLoaded()
    {
        while (!SaveManager.IsLoaded)
            yield return new WaitForEndOfFrame();
        ResetStage();
    }
}
