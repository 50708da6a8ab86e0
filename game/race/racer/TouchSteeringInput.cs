using System.Collections;
using OrvexEngine;

// The player's steering from one-finger swipes (handheld builds). A touch
// gives at most one swipe, measured from where the finger was first seen;
// all fingers must lift before the next.
public sealed class TouchSteeringInput : EventDrivenBehaviour
{
    public const float TapWindow = 0.15f;
    // The density assumed when the screen reports none (a desktop window may
    // not know its own): thresholds of 0 pixels would make every jitter of
    // a finger or a mouse a swipe.
    public const float UnknownScreenDpi = 160f;

    public float swipeInchesX = 10f;
    public float swipeInchesY = 10f;
    public bool swipeConsumed;
    public bool tapWindowOpen;
    public float swipeThresholdX;
    public float swipeThresholdY;
    public bool tracking;
    public Vector2 touchStart;

    public override void Reset()
    {
        base.Reset();
        IPlayerInputSource input = PlayerInput.Source;
        if (input.IsHandheld)
        {
            float dpi = input.ScreenDpi > 0f ? input.ScreenDpi : UnknownScreenDpi;
            swipeThresholdY = dpi * swipeInchesY;
            swipeThresholdX = dpi * swipeInchesX;
        }
    }

    public override void PollInput()
    {
        horizontalStep = 0f;
        verticalStep = 0f;
        IRaceSessionService session = RaceServices.Session;
        if (session != null && (session.InputOff || (RaceServices.PodiumShown != null && RaceServices.PodiumShown())))
            return;
        IPlayerInputSource input = PlayerInput.Source;
        if (!input.IsHandheld)
            return;
        if (input.TouchCount == 0)
        {
            swipeConsumed = false;
            tracking = false;
            touchStart = Vector2.zero;
            return;
        }
        if (swipeConsumed)
            return;
        Vector2 position = input.FirstTouchPosition;
        if (!tracking)
        {
            touchStart = position;
            tracking = true;
            return;
        }
        Vector2 delta = position - touchStart;
        float dx = delta.x;
        float dy = delta.y;
        if (Mathf.Abs(dx) < Mathf.Abs(dy))
        {
            if (delta.magnitude > swipeThresholdY)
            {
                EventBus.Broadcast(dy > 0f ? RaceEvents.InputUp : RaceEvents.InputDown, CachedGameObject);
                swipeConsumed = true;
            }
        }
        else if (Mathf.Abs(dy) < Mathf.Abs(dx) && delta.magnitude > swipeThresholdX)
        {
            EventBus.Broadcast(dx > 0f ? RaceEvents.InputRight : RaceEvents.InputLeft, CachedGameObject);
            swipeConsumed = true;
        }
    }

    // A quick tap (touch, touch, release within the windows) is the action.
    public IEnumerator WaitForFirstTouch()
    {
        bool touched = false;
        yield return StartCoroutine(Window(() => PlayerInput.Source.TouchCount > 0, t => touched = t));
        if (touched)
            yield return StartCoroutine(WaitForSecondTouch());
    }

    IEnumerator WaitForSecondTouch()
    {
        bool touched = false;
        yield return StartCoroutine(Window(() => PlayerInput.Source.TouchCount > 0, t => touched = t));
        if (touched)
            yield return StartCoroutine(WaitForRelease());
    }

    IEnumerator WaitForRelease()
    {
        bool released = false;
        yield return StartCoroutine(Window(() => PlayerInput.Source.TouchCount == 0, r => released = r));
        if (released)
        {
            Debug.Log(name + ": tap");
            EventBus.Broadcast(InputActionEvent, CachedGameObject);
        }
    }

    IEnumerator Window(System.Func<bool> condition, System.Action<bool> result)
    {
        tapWindowOpen = true;
        float left = TapWindow;
        while (tapWindowOpen && left > 0f)
        {
            if (condition())
            {
                tapWindowOpen = false;
                result(true);
                yield break;
            }
            left -= Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
        tapWindowOpen = false;
        result(false);
    }
}
