using System.Collections;
using OrvexEngine;

// A full-screen sprite that covers the race screen (alpha up over a
// duration) and uncovers it again (alpha down by a tenth of what is left
// each frame). Each finished fade announces itself once.
public class ResultReveal : BaseBehaviour
{
    const float ClearAlpha = 0.01f;
    const float FadeOutShare = 10.0f;

    public ToolkitSprite coverSprite;
    public bool coverFading;

    public void Play(float duration)
    {
        if (coverSprite == null)
            return;
        coverSprite.gameObject.SetActive(true);
        StartCoroutine(FadeIn(duration));
    }

    public void Hide(float delay)
    {
        if (coverSprite == null)
            return;
        coverSprite.gameObject.SetActive(true);
        StartCoroutine(FadeOut(delay));
    }

    public IEnumerator FadeIn(float duration)
    {
        if (coverSprite == null)
        {
            coverFading = false;
            yield return null;
            yield break;
        }
        coverFading = true;
        float remaining = duration;
        while (remaining > 0f)
        {
            remaining -= Time.deltaTime;
            SetAlpha(1.0f - remaining / duration);
            yield return new WaitForEndOfFrame();
        }
        coverFading = false;
        SetAlpha(1.0f);
        EventBus.Broadcast(RaceSession.FadeFinishedEvent);
        yield return null;
    }

    public IEnumerator FadeOut(float delay)
    {
        if (coverSprite == null)
        {
            coverFading = false;
            yield return null;
            yield break;
        }
        coverFading = true;
        yield return new WaitForSeconds(delay);
        while (coverSprite.Color.a > ClearAlpha)
        {
            float alpha = coverSprite.Color.a;
            SetAlpha(alpha + (0f - alpha) / FadeOutShare);
            yield return new WaitForEndOfFrame();
        }
        coverFading = false;
        SetAlpha(0f);
        coverSprite.gameObject.SetActive(false);
        EventBus.Broadcast(RaceSession.FadeFinishedEvent);
        yield return null;
    }

    void SetAlpha(float alpha)
    {
        Color color = coverSprite.Color;
        color.a = alpha;
        coverSprite.Color = color;
    }
}
