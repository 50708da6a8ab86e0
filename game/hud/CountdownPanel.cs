using System;
using System.Collections;
using OrvexEngine;

// Counts 3, 2, 1, 0 over four seconds of game time before a race, then
// releases the player's racer: the race session's start event starts the
// race and the racer gets its start effect. A session that is not set to
// release the race (a quit cleared it) hands the menu back to the model
// presenter instead. A cancel during the count stops the release.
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

    public static void OnCancel()
    {
        cancelRequested = true;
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
        if (cancelRequested)
        {
            cancelRequested = false;
            yield break;
        }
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
