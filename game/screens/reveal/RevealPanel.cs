using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Presents rewards one at a time after an opening banner; after the first,
// each reveal waits for the player's tap (Continue).
public class RevealPanel : MenuPanel
{
    public const string BannerOpeningName = RevealElement.IntroSequenceName;
    public const string BannerSecondName = RevealElement.OutroSequenceName;
    public const float OpeningDelay = 1.5f;
    public const float BannerHold = 1.0f;

    public SequencePlayer banner;
    public ParticleSystem particles;
    public GameObject decoration;
    public Component closing;
    public List<RevealElement> rewards = new List<RevealElement>();
    public bool waitingForTap;
    public bool busy;

    public override void Open()
    {
        base.Open();
        StartCoroutine(PlayOpening());
    }

    public void Continue()
    {
        waitingForTap = false;
    }

    public virtual IEnumerator PlayOpening()
    {
        busy = true;
        yield return new WaitForSeconds(OpeningDelay);
        if (banner != null)
        {
            banner.gameObject.SetActive(true);
            yield return banner.PlayByName(BannerOpeningName, false);
        }
        if (decoration != null)
            decoration.SetActive(true);
        PlayParticles();
        if (banner != null)
            yield return banner.PlayByName(BannerSecondName, false);
        yield return new WaitForSeconds(BannerHold);
        if (banner != null)
            banner.gameObject.SetActive(false);
        busy = false;
        StartCoroutine(RevealElements());
    }

    public IEnumerator RevealElements()
    {
        busy = false;
        for (int i = 0; i < rewards.Count; ++i)
        {
            RevealElement element = rewards[i];
            element.gameObject.SetActive(true);
            if (i > 0)
                rewards[i - 1].gameObject.SetActive(false);
            yield return StartCoroutine(element.PlayIntro());
            PlayParticles();
            yield return StartCoroutine(element.PlayOutro());
            if (i == 0 && closing != null)
                closing.gameObject.SetActive(true);
            while (waitingForTap)
                yield return new WaitForEndOfFrame();
            waitingForTap = true;
        }
        busy = false;
        ApplyState(new[] { string.Empty });
    }

    protected void PlayParticles()
    {
        if (particles != null)
            particles.Play(true);
    }
}
