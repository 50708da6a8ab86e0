using System.Collections;
using OrvexEngine;

// A scripted tutorial step of a scene, run by the hint presenter when the
// tutorial reaches its stage; it shows its text as a bubble at the hint anchor
// and hides what it showed when its step ends: when the tutorial leaves the
// stage, or, for the hint of the tutorial's last stage (the one that sends the
// player on to the finish), after a few seconds of the race, sooner when the
// player's racer finishes or the race ends without it.
public class TutorialStageScript : BaseBehaviour
{
    public const string HiddenLog = "Tutorial: hint hidden ";

    public int stage;
    public string textKey;
    public bool showPointer;
    // Seconds of game time the last stage's hint stays once the tutorial is over.
    public float lastHintSeconds = 4f;

    static readonly string[] RaceEnds =
    {
        RacerController.RaceEndedFirst, RacerController.RaceEndedPlaced, RaceSession.RaceOverEvent, RaceSession.ResultsEvent,
    };

    bool raceOver;

    public virtual IEnumerator Run(HintPresenter presenter)
    {
        HintBubbleRequest shown = null;
        if (!string.IsNullOrEmpty(textKey))
        {
            // A step's bubble ends with its stage, never at a tap.
            shown = new HintBubbleRequest { textKey = textKey, id = name, continueButton = false };
            presenter.ShowBubble(shown);
        }
        HintPointerRequest pointed = null;
        if (showPointer)
        {
            pointed = new HintPointerRequest { target = transform };
            presenter.ShowPointer(pointed);
        }
        if (shown == null && pointed == null)
            yield break;
        // The stage change that started the step is heard before the tutorial holds the stage.
        yield return null;
        while (Tutorial.Current != null && Tutorial.Current.stage == stage)
            yield return null;
        if (Tutorial.Current != null && !Tutorial.IsRunning())
        {
            raceOver = false;
            // A racer knocked out never finishes: the race's end ends the step then.
            foreach (string end in RaceEnds)
                EventBus.AddListener(end, this, p => raceOver = true);
            float hideAt = Time.time + lastHintSeconds;
            while (!raceOver && Time.time < hideAt)
                yield return null;
            EventBus.RemoveListenersOf(this);
        }
        Hide(presenter, shown, pointed);
    }

    // A later step may have put its own hint in the same bubble or pointer.
    void Hide(HintPresenter presenter, HintBubbleRequest shown, HintPointerRequest pointed)
    {
        if (presenter == null)
            return;
        if (shown != null && presenter.bubble != null && presenter.bubble.request == shown)
        {
            presenter.HideBubble();
            Debug.Log(HiddenLog + textKey + " frame " + Time.frameCount);
        }
        if (pointed != null && presenter.pointer != null && presenter.pointer.request == pointed)
            presenter.HidePointer();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
