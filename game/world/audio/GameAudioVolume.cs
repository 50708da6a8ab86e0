using System.Collections;
using OrvexEngine;

// The master volume over time: every volume read after a step of the fade
// uses the new scale.
public partial class GameAudio
{
    public IEnumerator CreateFadeMasterVolume(float target, float duration)
    {
        return FadeMasterVolume(target, duration);
    }

    // Ends exactly on the target, also when the last frame steps past the
    // duration; a duration of 0 or less sets it in the first step.
    IEnumerator FadeMasterVolume(float target, float duration)
    {
        float from = volumeScale;
        for (float elapsed = 0f; elapsed <= duration; elapsed += Time.deltaTime)
        {
            volumeScale = duration > 0f ? Mathf.Lerp(from, target, elapsed / duration) : target;
            yield return new WaitForEndOfFrame();
        }
        volumeScale = target;
    }
}
