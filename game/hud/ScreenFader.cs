using System;
using System.Collections;
using OrvexEngine;

// A full-screen tinted sprite faded in or out over time. Each finished fade
// broadcasts FadeFinishedEvent and then calls its own callback.
public class ScreenFader : MenuScreen
{
    // no payload
    public const string FadeFinishedEvent = "ScreenFadeFinished";
    public const string MissingOverlayError = "ScreenFader: no overlay sprite to fade";
    public const int LeaveTarget = 1;
    // The transition argument shared by the screens that leave the race.
    public static readonly object[] LeaveArguments = { "RaceLeft" };

    public static ScreenFader Instance { get; private set; }

    public ToolkitSprite overlay;
    public bool fading;
    // How long a level switch's cover and uncover take.
    public float transitionSeconds = 0.5f;

    // A level switch covers the screen with the fader before it loads and
    // uncovers it after, when asked to; without a fader it does neither.
    static readonly Func<IEnumerator> BeginSwitchFade = () => Instance != null ? Instance.BeginTransition(0f, true) : null;
    static readonly Func<IEnumerator> EndSwitchFade = () => Instance != null ? Instance.EndTransition(0f) : null;

    public override void Awake()
    {
        Instance = this;
        LaneServices.FadeBeginRoutine = BeginSwitchFade;
        LaneServices.FadeEndRoutine = EndSwitchFade;
        base.Awake();
    }

    // The screen's own teardown still runs: it hands back its atlas uses.
    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (ReferenceEquals(Instance, this))
            Instance = null;
        base.OnDestroy();
    }

    public void FadeIn(float duration, Action onDone)
    {
        if (gameObject.activeInHierarchy)
            StartCoroutine(FadeInRoutine(duration, onDone));
    }

    public void FadeOut(float delay, float duration, Action onDone)
    {
        if (gameObject.activeInHierarchy)
            StartCoroutine(FadeOutRoutine(delay, duration, onDone));
    }

    // The level switch's cover: after the delay the overlay fades in over
    // transitionSeconds; with show set the fader's object is switched on
    // first, so an inactive fader still covers.
    public IEnumerator BeginTransition(float delay, bool show)
    {
        if (show && !gameObject.activeSelf)
            gameObject.SetActive(true);
        // A screen already covered stays covered: fading in again from clear
        // would show what it hides for a moment.
        if (Covered)
            yield break;
        if (delay > 0f)
            yield return new WaitForSeconds(delay);
        IEnumerator fade = FadeInRoutine(transitionSeconds, null);
        while (fade.MoveNext())
            yield return fade.Current;
    }

    // The overlay is up and opaque, with no fade under way.
    public bool Covered
    {
        get { return !fading && overlay != null && overlay.gameObject.activeInHierarchy && overlay.Color.a >= 1f; }
    }

    // The level switch's uncover, after the delay.
    public IEnumerator EndTransition(float delay)
    {
        return FadeOutRoutine(delay, transitionSeconds, null);
    }

    public void FadeOutAndLeave()
    {
        FadeOut(0f, 0.5f, LeaveAfterFade);
    }

    public void LeaveAfterFade()
    {
        FinishRecording();
        Transition(LeaveTarget, LeaveArguments);
    }

    // Closes the gameplay recording, where the device records one.
    public static void FinishRecording()
    {
        if (GameplayRecording.Recorder != null)
            GameplayRecording.Recorder.FinishRecording();
    }

    IEnumerator FadeInRoutine(float duration, Action onDone)
    {
        if (overlay == null)
            return MissingOverlay(onDone);
        return FadeInSteps(duration, onDone);
    }

    IEnumerator FadeOutRoutine(float delay, float duration, Action onDone)
    {
        if (overlay == null)
            return MissingOverlay(onDone);
        return FadeOutSteps(delay, duration, onDone);
    }

    IEnumerator MissingOverlay(Action onDone)
    {
        Debug.LogError(MissingOverlayError);
        fading = false;
        if (onDone != null)
            onDone();
        yield return null;
    }

    IEnumerator FadeInSteps(float duration, Action onDone)
    {
        ShowOverlayObject();
        fading = true;
        float left = duration;
        while (left > 0f)
        {
            left -= Time.deltaTime;
            SetAlpha(1f - left / duration);
            yield return new WaitForEndOfFrame();
        }
        fading = false;
        SetAlpha(1f);
        Finish(onDone);
        yield return null;
    }

    IEnumerator FadeOutSteps(float delay, float duration, Action onDone)
    {
        ShowOverlayObject();
        fading = true;
        if (delay > 0f)
            yield return new WaitForSeconds(delay);
        float left = duration;
        while (left > 0f)
        {
            left -= Time.deltaTime;
            SetAlpha(left / duration);
            yield return new WaitForEndOfFrame();
        }
        fading = false;
        SetAlpha(0f);
        overlay.gameObject.SetActive(false);
        Finish(onDone);
    }

    void ShowOverlayObject()
    {
        if (!overlay.gameObject.activeSelf)
            overlay.gameObject.SetActive(true);
    }

    void SetAlpha(float alpha)
    {
        SetAlpha(overlay, alpha);
    }

    // Only the alpha changes: the overlay keeps its tint.
    public static void SetAlpha(ToolkitSprite sprite, float alpha)
    {
        Color c = sprite.Color;
        c.a = alpha;
        sprite.Color = c;
    }

    static void Finish(Action onDone)
    {
        EventBus.Broadcast(FadeFinishedEvent);
        if (onDone != null)
            onDone();
    }
}
