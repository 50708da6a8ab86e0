using System.Collections;
using OrvexEngine;

// A scripted tutorial step of a scene, run by the hint presenter when the
// tutorial reaches its stage; it shows its text as a bubble at the hint anchor.
public class TutorialStageScript : BaseBehaviour
{
    public int stage;
    public string textKey;
    public bool showPointer;

    public virtual IEnumerator Run(HintPresenter presenter)
    {
        if (!string.IsNullOrEmpty(textKey))
            presenter.ShowBubble(new HintBubbleRequest { textKey = textKey, id = name, continueButton = true });
        if (showPointer)
            presenter.ShowPointer(new HintPointerRequest { target = transform });
        yield break;
    }
}
