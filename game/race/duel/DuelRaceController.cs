using System.Collections;
using OrvexEngine;

// The two-racer race's full-screen overlay: faded in (a twentieth of the gap
// each frame) before the controller leaves or hosts, faded out after a delay
// at its start; and the delay after which later arrivals get the second
// finish message. Its events, zones, menu and ways out are in
// DuelRaceControllerRoutines.cs.
public partial class DuelRaceController : BaseBehaviour
{
    const float CoveredAlpha = 0.99f;
    const float ClearAlpha = 0.01f;
    const float FadeInShare = 20.0f;
    const float FadeOutShare = 10.0f;
    public const float FinishDecideSeconds = 3.0f;

    public GUITexture overlay;
    // Set by both fades; only the fade-out clears it.
    public bool overlayFading;
    public bool finishDecided;

    public IEnumerator FadeInOverlay()
    {
        if (overlay == null)
        {
            overlayFading = false;
            yield return null;
            yield break;
        }
        overlayFading = true;
        while (overlay.color.a < CoveredAlpha)
        {
            float alpha = overlay.color.a;
            SetAlpha(alpha + (1.0f - alpha) / FadeInShare);
            yield return new WaitForEndOfFrame();
        }
        SetAlpha(1.0f);
        yield return null;
    }

    public IEnumerator FadeOutOverlay(float delay)
    {
        if (overlay == null)
        {
            overlayFading = false;
            yield return null;
            yield break;
        }
        overlayFading = true;
        yield return new WaitForSeconds(delay);
        while (overlay.color.a > ClearAlpha)
        {
            float alpha = overlay.color.a;
            SetAlpha(alpha + (0f - alpha) / FadeOutShare);
            yield return new WaitForEndOfFrame();
        }
        overlayFading = false;
        SetAlpha(0f);
        yield return null;
    }

    public IEnumerator DecideFinishLater()
    {
        yield return new WaitForSeconds(FinishDecideSeconds);
        finishDecided = true;
    }

    void SetAlpha(float alpha)
    {
        Color color = overlay.color;
        color.a = alpha;
        overlay.color = color;
    }
}
