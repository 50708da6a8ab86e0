using OrvexEngine;

// Where a reward is presented: the sequences that open and close it, and the
// tutorial's dialog and pointer that the items may keep or close.
public class RewardPresenter : BaseBehaviour
{
    public SequencePlayer sequencePlayer;
    public HintBubble tutorialDialog;
    public HintPointer tutorialPointer;

    public void CloseTutorialDialog()
    {
        if (tutorialDialog != null)
            tutorialDialog.Hide();
    }

    public void HideTutorialPointer()
    {
        if (tutorialPointer != null)
            tutorialPointer.Hide();
    }
}
