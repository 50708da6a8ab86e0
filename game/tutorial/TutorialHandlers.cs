using OrvexEngine;

// What the player does during a tutorial: each steering input reports its
// code as the reached step, and the track's step points report the step they
// stand for (100: whatever step is shown counts as done).
public sealed partial class Tutorial : ITutorialStage
{
    // Broadcast with the reached step (an int).
    public const string StepReachedEvent = "TutorialStepReached";

    public void Start()
    {
        FoundationServices.TutorialStage = this;
        PersistentCoroutineHost.Get().StartCoroutine(ResetStageWhenLoaded());
        EventBus.AddListener(RaceEvents.InputUp, this, payload => ReachedStep = CodeUp);
        EventBus.AddListener(RaceEvents.InputLeft, this, payload => ReachedStep = CodeLeft);
        EventBus.AddListener(RaceEvents.InputDown, this, payload => ReachedStep = CodeDown);
        EventBus.AddListener(RaceEvents.InputRight, this, payload => ReachedStep = CodeRight);
        EventBus.AddListener(StepReachedEvent, this, OnStepReached);
    }

    // A cloud copy taken reloads the save: the running tutorial takes its
    // stage from it again.
    public void TakeStageFromSave()
    {
        if (Current != null)
            ResetStage();
    }

    static void OnStepReached(EventPayload payload)
    {
        if (payload.Is<int>(0))
            ReachedStep = payload.Get<int>(0);
        else
            Debug.LogError("Tutorial: a reached step without its number");
    }
}
