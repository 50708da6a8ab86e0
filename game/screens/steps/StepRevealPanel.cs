using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Presents up to two offered items one at a time: the opening reveals the
// first, each press of continue the next, and the press after the last
// closes the panel. Presses while a step runs are ignored.
public class StepRevealPanel : MenuPanel
{
    public const string OpeningEvent = "StepRevealOpening";
    public const string FirstLabelKey = "step_reveal_label_alternative";
    public const string SecondLabelKey = "step_reveal_label";
    public const float OpeningDelay = 0.4f;
    public const float BannerHold = 1.0f;

    public List<StepRevealElement> offered = new List<StepRevealElement>();
    public int step;
    public bool busy;
    public SequencePlayer banner;
    public GameObject decoration;
    public ParticleSystem particles;
    public GameObject closing;
    public LocalizedImage label;
    public UIItem continueButton;

    public override void Open()
    {
        base.Open();
        Setup(offered);
    }

    public void Setup(List<StepRevealElement> items)
    {
        offered = items ?? new List<StepRevealElement>();
        if (continueButton != null)
            continueButton.onClick += OnContinue;
        StartCoroutine(PlayOpening());
    }

    public void OnContinue(UIItem button)
    {
        if (offered.Count == 0)
        {
            Close(new EventPayload(new object[] { string.Empty }));
            return;
        }
        if (busy)
            return;
        ++step;
        StartCoroutine(RevealStep());
    }

    public IEnumerator PlayOpening()
    {
        busy = true;
        yield return new WaitForSeconds(OpeningDelay);
        if (banner != null)
            banner.gameObject.SetActive(true);
        EventBus.Broadcast(OpeningEvent);
        if (banner != null)
            yield return banner.PlayByName(RevealElement.IntroSequenceName, false);
        if (decoration != null)
            decoration.SetActive(true);
        if (particles != null)
            particles.Play(true);
        if (banner != null)
            yield return banner.PlayByName(RevealElement.OutroSequenceName, false);
        yield return new WaitForSeconds(BannerHold);
        if (banner != null)
            banner.gameObject.SetActive(false);
        busy = false;
        // The first step starts without a press.
        OnContinue(null);
    }

    public IEnumerator RevealStep()
    {
        busy = true;
        if (step == 1 && offered.Count >= 1)
        {
            StepRevealElement first = offered[0];
            first.gameObject.SetActive(true);
            SetLabel(first);
            yield return StartCoroutine(first.PlayIntro());
            if (particles != null)
                particles.Play(true);
            yield return StartCoroutine(first.PlayOutro());
            if (closing != null)
                closing.SetActive(true);
        }
        else if (step != 1 && offered.Count >= 2)
        {
            StepRevealElement next = offered[1];
            next.gameObject.SetActive(true);
            SetLabel(next);
            yield return StartCoroutine(next.PlayIntro());
            if (particles != null)
                particles.Play(true);
            offered[0].gameObject.SetActive(false);
            yield return StartCoroutine(next.PlayOutro());
            offered.RemoveAt(0);
        }
        else if (step != 1 && offered.Count == 1)
            Close(new EventPayload(new object[] { string.Empty }));
        busy = false;
    }

    void SetLabel(StepRevealElement element)
    {
        if (label != null)
            label.SetKey(element.alternativeLabel ? FirstLabelKey : SecondLabelKey);
    }
}
