using System.Collections;
using OrvexEngine;

// An offered item of the step reveal panel: a reveal element that announces
// its item when its intro begins.
public class StepRevealElement : RevealElement
{
    // [object item]
    public const string ShownEvent = "StepRevealElementShown";

    public object item;
    public bool alternativeLabel;

    public override IEnumerator PlayIntro()
    {
        EventBus.Broadcast(ShownEvent, item);
        yield return StartCoroutine(base.PlayIntro());
    }
}
