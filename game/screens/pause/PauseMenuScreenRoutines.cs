using System.Collections;
using OrvexEngine;

// The pause menu's flows: the resume countdown that releases the race, the
// quit confirmation, the not-enough-coins prompt of retry and the points
// popup's follow-up.
public partial class PauseMenuScreen
{
    public const string ResumeStartedEvent = "ResumeStarted";
    public const string CountdownStartedEvent = "ResumeCountdownStarted";
    // [int digit]
    public const string CountdownTickEvent = "ResumeCountdownTick";
    public const string RaceGoEvent = "RaceGo";
    public const string RaceEndedEvent = "RaceEnded";
    public const string SoundEvent = "PlaySound";
    public const string QuitConfirmKey = "pause_quit_confirm";
    public const string QuitAloneConfirmKey = "pause_quit_confirm_alone";
    public const string QuitReason = "quit";
    public const float CountdownSeconds = 4.0f;
    public const float ReleaseDelay = 0.2f;
    public const int ReleaseCommand = 1;
    public const string MenuReleaseTarget = "menu";
    public const string RaceReleaseTarget = "race";
    public const int QuitEndKind = 1;
    public const float QuitSoundVolume = 0.25f;

    public IEnumerator ResumeAfterCountdown()
    {
        resuming = true;
        EventBus.Broadcast(BannerHideEvent);
        EventBus.Broadcast(ResumeStartedEvent);
        yield return StartCoroutine(PlayHideSequence());
        EventBus.Broadcast(CountdownStartedEvent);
        foreach (GameObject hidden in hiddenWhileCounting)
        {
            if (hidden != null)
                hidden.SetActive(false);
        }
        IEnumerator count = CountdownPanel.CountDigits(CountdownSeconds, () => resumeCancelled, digit =>
        {
            ShowCountdownDigit(digit);
            EventBus.Broadcast(CountdownTickEvent, digit);
        });
        while (count.MoveNext())
            yield return count.Current;
        yield return new WaitForSeconds(ReleaseDelay);
        if (resumeCancelled)
        {
            // The race stays paused; the cancel has shown the menu again.
            resumeCancelled = false;
            yield break;
        }
        // A menu gone before its count ended took its pause with it (the
        // race ended or its level went); there is nothing left to release.
        if (this == null)
            yield break;
        ReleaseRace();
        // A pause taken during the race's countdown: the race gets the go
        // the countdown held back.
        if (CountdownPanel.GoAfterPause())
            yield break;
        if (!Services.RaceRunning)
        {
            Transition(ReleaseCommand, MenuReleaseTarget);
            yield break;
        }
        Transition(ReleaseCommand, RaceReleaseTarget);
        EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, RaceSession.PlayerObject, true);
        while (ModelPresenter.Instance != null && ModelPresenter.Instance.busy)
            yield return new WaitForEndOfFrame();
        yield return new WaitForEndOfFrame();
        EventBus.Broadcast(RaceGoEvent);
        EventBus.Broadcast(RaceSession.RacingBegins);
    }

    // A resumed race always takes touches again, whoever held them off.
    void ReleaseRace()
    {
        RaceSession.isPausedGlobal = false;
        if (this != null)
            RestoreTouchInput();
        TouchQuery.TouchEnabled = true;
    }

    public IEnumerator ConfirmQuit()
    {
        PopupDescriptor request = Services.QuitConfirmRequest();
        // Without a confirmation to ask there is no answer to wait for; a
        // quit needs the player's yes, so the menu stays.
        if (request == null)
        {
            Debug.LogError("Pause menu: the quit confirmation cannot be shown");
            EventBus.Broadcast(BannerShowEvent);
            yield break;
        }
        Coroutine shown = ShowOverMenu(request);
        if (shown != null)
            yield return shown;
        while (request.result == 0)
            yield return new WaitForEndOfFrame();
        if (request.result != 1)
        {
            EventBus.Broadcast(BannerShowEvent);
            yield break;
        }
        EventBus.Broadcast(RaceEndedEvent, QuitEndKind);
        RaceState.resultKey = QuitReason;
        Services.LeaveRace(QuitReason);
        if (AssetBundleLoader.Instance != null && RaceSession.PlayerObject != null)
            AssetBundleLoader.Instance.QueueMaterialFix(RaceSession.PlayerObject);
        EventBus.Broadcast(SoundEvent, 0, QuitSoundVolume);
    }

    public IEnumerator ShowNotEnoughCoins()
    {
        PopupDescriptor request = Services.NotEnoughCoinsRequest();
        Coroutine shown = ShowOverMenu(request);
        if (shown != null)
            yield return shown;
        if (request != null && request.result == 1)
            Services.QuitToMenu();
    }

    public IEnumerator ClearPointsFlag()
    {
        yield return new WaitForEndOfFrame();
        Services.ClearPointsChanged();
    }
}
