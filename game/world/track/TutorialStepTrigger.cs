using OrvexEngine;

// A trigger on a tutorial track: the player's racer entering it moves the
// tutorial to its stage and starts the step of its input code; the pace
// setter entering it performs the same code. Each side fires once.
public sealed class TutorialStepTrigger : MonoBehaviour
{
    public int inputCode;
    public int stage;
    public bool forceStage;
    public bool playerFired;
    public bool paceSetterFired;

    public void OnTriggerEnter(Collider other)
    {
        if (!Tutorial.IsRunning() || other == null)
            return;
        if (!Tutorial.StepTriggerReached)
            Tutorial.StepTriggerReached = true;
        GameObject go = other.gameObject;
        if (go.tag == RacerTags.PlayerTag && go.GetComponent<RacerController>() != null && !playerFired)
        {
            if (stage != 0)
            {
                if (forceStage)
                    Tutorial.SetStage(stage);
                else
                    Tutorial.AdvanceToStage(stage);
            }
            Tutorial.RunStepRoutine(inputCode, stage);
            playerFired = true;
            return;
        }
        if (go.tag == RacerTags.RivalTag && !paceSetterFired)
        {
            if (Tutorial.PaceSetter != null)
                Tutorial.PaceSetter.ApplyInputCode(inputCode);
            paceSetterFired = true;
        }
    }
}
