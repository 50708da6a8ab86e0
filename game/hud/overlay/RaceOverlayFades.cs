using OrvexEngine;
using System.Collections;

// The white cover over the race: timed fades on the screen's own events and
// the race session's cover requests, which announce when they are done.
public partial class RaceOverlayScreen
{
    // [float seconds]
    public const string CoverRequestEvent = "RaceCoverRequest";
    // [float hold seconds]
    public const string UncoverRequestEvent = "RaceUncoverRequest";
    public const string FadeFinishedEvent = RaceSession.FadeFinishedEvent;
    public const float UncoverKeep = 0.9f;
    public const float UncoverEndAlpha = 0.01f;

    // The cover stands on a request the race goes on behind (a tile-set
    // gate's): the switched set's road, once laid, or the race set-up that
    // follows takes it down.
    public bool coveredOnRequest;

    // A requested uncover's fade runs: the race stands behind the cover.
    bool lifting;

    // The cover is over the race: coming on, standing or still lifting.
    public bool CoverShown
    {
        get { return coverSprite != null && coverSprite.gameObject.activeInHierarchy && coverSprite.Color.a > 0f; }
    }

    public bool CoverLifting
    {
        get { return lifting && CoverShown; }
    }

    // Takes a lifting cover off at once (a pause is to show over the race);
    // its fade ends on its next step and announces the end as it would.
    public void LiftCoverNow()
    {
        if (!CoverLifting)
            return;
        lifting = false;
        SetCoverAlpha(0f);
        coverSprite.gameObject.SetActive(false);
    }

    void OnCoverRequest(EventPayload payload)
    {
        if (IsActive)
            StartCoroutine(CoverOnRequest(Seconds(payload)));
    }

    void OnUncoverRequest(EventPayload payload)
    {
        if (!IsActive)
            return;
        if (coverSprite != null)
            coverSprite.gameObject.SetActive(true);
        StartCoroutine(UncoverOnRequest(Seconds(payload)));
    }

    // The race stands again behind a requested cover: it comes off. A
    // race being quit stays covered.
    void OnRaceSetUp()
    {
        if (!coveredOnRequest || quitting || !IsActive)
            return;
        coveredOnRequest = false;
        if (coverSprite != null)
            coverSprite.gameObject.SetActive(true);
        StartCoroutine(UncoverOnRequest(0f));
    }

    public IEnumerator CoverOver(float duration)
    {
        if (coverSprite == null)
            yield break;
        float elapsed = 0f;
        SetCover(new Color(1f, 1f, 1f, 0f));
        coverSprite.gameObject.SetActive(true);
        while (elapsed < duration)
        {
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
            SetCover(new Color(1f, 1f, 1f, elapsed / duration));
        }
    }

    public IEnumerator UncoverOver(float duration)
    {
        if (coverSprite == null)
            yield break;
        coverSprite.gameObject.SetActive(true);
        float elapsed = 0f;
        SetCover(Color.white);
        while (elapsed < duration)
        {
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
            SetCover(new Color(1f, 1f, 1f, 1f - elapsed / duration));
        }
        coverSprite.gameObject.SetActive(false);
    }

    public IEnumerator CoverOnRequest(float duration)
    {
        if (coverSprite == null)
        {
            yield return null;
            yield break;
        }
        coverSprite.gameObject.SetActive(true);
        float total = duration;
        float remaining = duration;
        while (remaining > 0f)
        {
            remaining -= Time.deltaTime;
            SetCoverAlpha(1f - remaining / total);
            yield return new WaitForEndOfFrame();
        }
        SetCoverAlpha(1f);
        coveredOnRequest = true;
        EventBus.Broadcast(FadeFinishedEvent);
        yield return null;
    }

    public IEnumerator UncoverOnRequest(float hold)
    {
        if (coverSprite == null)
        {
            yield return null;
            yield break;
        }
        coveredOnRequest = false;
        SetCover(Color.white);
        yield return new WaitForSeconds(hold);
        lifting = true;
        while (lifting && coverSprite.Color.a > UncoverEndAlpha)
        {
            SetCoverAlpha(coverSprite.Color.a * UncoverKeep);
            yield return new WaitForEndOfFrame();
        }
        lifting = false;
        SetCoverAlpha(0f);
        coverSprite.gameObject.SetActive(false);
        EventBus.Broadcast(FadeFinishedEvent);
        yield return null;
    }

    void SetCover(Color colour)
    {
        coverSprite.Color = colour;
    }

    void SetCoverAlpha(float alpha)
    {
        Color colour = coverSprite.Color;
        colour.a = alpha;
        coverSprite.Color = colour;
    }
}
