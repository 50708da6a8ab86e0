using System;
using System.Collections;
using OrvexEngine;

// Counts 3, 2, 1, 0 over four seconds of game time before a race, then
// releases the player's racer: the race session's start event starts the
// race and the racer gets its start effect. A session that is not set to
// release the race (a quit cleared it) hands the menu back to the model
// presenter instead. A cancel during the count stops the release; a pause
// holds it until the pause's resume gives the go.
public class CountdownPanel : MenuScreen
{
    public const string StartedEvent = "CountdownStarted";
    // [int digit]
    public const string TickEvent = "CountdownTick";
    // The race's go: the race's music and one-shot start on it.
    public const string GoEvent = "RaceBegun";
    public const int ReleaseCommand = 1;
    public const string ReleaseTarget = "race";
    // The state the panel takes once the race is released.
    public const string ReleasedState = "0";
    public const float CountSeconds = 4f;
    public const float ReleaseDelay = 0.2f;

    public static bool cancelRequested;

    // The objects of the digits 0 to 3.
    public GameObject[] digits = new GameObject[4];
    public bool counting;

    // The panel counting toward its race's go, and the one a pause holds.
    static CountdownPanel current;
    static CountdownPanel held;

    public static void OnCancel()
    {
        cancelRequested = true;
    }

    // The race's countdown runs and has not given its go yet.
    public static bool AwaitingGo
    {
        get { return current != null && current.counting; }
    }

    // A pause taken during the count stops it where it stands (its digits
    // go); the pause's own count then gives the race its go.
    public static bool HoldForPause()
    {
        if (!AwaitingGo)
            return false;
        held = current;
        OnCancel();
        held.ShowDigit(-1);
        return true;
    }

    // Gives the go the pause held back, as the count would have; false when
    // the pause held none.
    public static bool GoAfterPause()
    {
        CountdownPanel panel = held;
        held = null;
        if (panel == null)
            return false;
        panel.StartCoroutine(panel.Release());
        return true;
    }

    public override void OnDestroy()
    {
        if (current == this)
            current = null;
        if (held == this)
            held = null;
        base.OnDestroy();
    }

    public override void Open()
    {
        base.Open();
        StartCoroutine(RunCountdown());
    }

    public void ShowDigit(int digit)
    {
        for (int i = 0; i < digits.Length; ++i)
        {
            if (digits[i] != null)
                digits[i].SetActive(i == digit);
        }
    }

    // Reaches each whole second below the length (3, 2, 1, 0 of four
    // seconds) once, one frame end at a time; a long frame skips digits.
    public static IEnumerator CountDigits(float seconds, Func<bool> cancelled, Action<int> reached)
    {
        int lastDigit = Mathf.FloorToInt(seconds);
        float remaining = seconds;
        while (Mathf.FloorToInt(remaining) >= 0 && !cancelled())
        {
            int digit = Mathf.FloorToInt(remaining);
            if (digit != lastDigit)
            {
                lastDigit = digit;
                reached(digit);
            }
            remaining -= Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
    }

    public IEnumerator RunCountdown()
    {
        counting = true;
        current = this;
        EventBus.Broadcast(StartedEvent);
        IEnumerator count = CountDigits(CountSeconds, () => cancelRequested, digit =>
        {
            ShowDigit(digit);
            Debug.Log("CountdownPanel: " + digit + " frame " + Time.frameCount);
            EventBus.Broadcast(TickEvent, digit);
        });
        while (count.MoveNext())
            yield return count.Current;
        yield return new WaitForSeconds(ReleaseDelay);
        counting = false;
        if (cancelRequested)
        {
            cancelRequested = false;
            yield break;
        }
        yield return StartCoroutine(Release());
    }

    // Lets the race go: the menus hand over to it, the player's racer takes
    // input, the session's start event starts it and the racer gets its
    // start effect.
    IEnumerator Release()
    {
        RaceSession.isPausedGlobal = false;
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session == null || !session.countdownReleasesRace)
        {
            Transition(ReleaseCommand, ModelPresenter.pendingScreenName);
            yield break;
        }
        Transition(ReleaseCommand, ReleaseTarget);
        if (RaceSession.PlayerObject != null)
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, RaceSession.PlayerObject, true);
        while (ModelPresenter.Instance != null && ModelPresenter.Instance.busy)
            yield return new WaitForEndOfFrame();
        yield return new WaitForEndOfFrame();
        ApplyState(new[] { ReleasedState });
        Debug.Log("CountdownPanel: go frame " + Time.frameCount);
        EventBus.Broadcast(GoEvent);
        ReleaseRace(session);
        RacerController player = RaceSession.Instance;
        if (player != null && session != null)
            player.StartInvulnerability(RaceSession.StartEffectKind, session.startEffectSeconds);
        // The go stays on screen a moment into the race.
        if (session != null)
            session.StartCoroutine(RaceSession.HideAfterDelay(gameObject));
    }

    // The session's launch event, the race started when it does not run
    // yet, then the race-start event the racers and track objects answer.
    public static void ReleaseRace(RaceSession session)
    {
        RaceSession.isPausedGlobal = false;
        EventBus.Broadcast(RaceSession.RaceLaunchEvent);
        if (session != null && !session.raceBegun)
            session.StartRace();
        EventBus.Broadcast(RaceEvents.RaceStart);
    }
}
