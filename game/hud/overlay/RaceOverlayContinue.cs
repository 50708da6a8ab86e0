using System.Collections;
using OrvexEngine;

// After a crash: the continue offer and either the revived racer or the
// end of the race; and the quit back to the menu. The offer runs on the
// shared host, so the screen may switch itself off around its popup.
public partial class RaceOverlayScreen
{
    // [string racer parent name]
    public const string RacerCrashedEvent = "RaceRacerCrashed";
    public const string RacerRevivedEvent = "RaceRacerRevived";
    // [bool running]
    public const string ContinueOfferEvent = "RaceContinueOffer";
    // [string name, int amount]
    public const string ReportEvent = "GameReport";
    // [int price, int balance]
    public const string ContinuePaidEvent = "RaceContinuePaid";
    public const string AlternativeContinueEvent = "RaceContinueAlternative";
    public const string QuitEvent = "RaceQuit";
    public const string QuitLog = "RaceOverlayScreen: leaving the race for the menu";
    public const int DeclinedEndReason = 0;
    public const int FramesAfterOffer = 5;
    public const float HideSeconds = 0.5f;
    public const float QuitCoverSeconds = 0.5f;
    public const float QuitWaitSeconds = 2f;

    public IEnumerator OfferContinue()
    {
        if (continueRunning)
            yield break;
        IRaceOverlayServices race = Services;
        race.StopRacerRoutine();
        race.QueueMaterialFix();
        EventBus.Broadcast(RacerCrashedEvent, race.RacerParentName);
        continueRunning = true;
        EventBus.Broadcast(ContinueOfferEvent, true);

        race.SetRacerVisible(false);
        RaceSession.isPausedGlobal = true;
        SetShown(hudRoot, false);
        SetShown(secondDisplay, false);
        yield return new WaitForSeconds(HideSeconds);

        race.QueueMaterialFix();
        bool accepted = false;
        if (!race.ContinueLimitReached && race.CountedItemTotal >= 1)
        {
            var offer = new ContinueOfferPopupRequest();
            yield return ScreenPopups.Open(offer);
            for (int i = 0; i < FramesAfterOffer; ++i)
                yield return new WaitForEndOfFrame();
            accepted = offer.result == 1;
        }

        if (accepted)
        {
            Revive(race);
            if (this != null)
                gameObject.SetActive(false);
            yield return new WaitForSeconds(HideSeconds);
            yield return ScreenPopups.Open(new ContinueConfirmedPopupRequest());
            if (this != null)
                gameObject.SetActive(true);
        }
        else
        {
            IEnumerator reward = race.AwardContentReward();
            if (reward != null && this != null)
                yield return StartCoroutine(reward);
            SetShown(continueMarker, false);
            EventBus.Broadcast(RaceSession.RaceOverEvent, DeclinedEndReason);
            race.LeaveRace();
            race.QueueMaterialFix();
            yield return null;
        }

        continueRunning = false;
        EventBus.Broadcast(ContinueOfferEvent, false);
        TouchQuery.TouchEnabled = true;
    }

    void Revive(IRaceOverlayServices race)
    {
        SetShown(continueMarker, false);
        EventBus.Broadcast(UncoverRequestEvent, HideSeconds);
        race.CountContinue();
        EventBus.Broadcast(ReportEvent, ContinuePaidEvent, race.ContinuePrice);
        if (race.AlternativeContinue)
            EventBus.Broadcast(AlternativeContinueEvent);
        else
            EventBus.Broadcast(ContinuePaidEvent, race.ContinuePrice, race.SecondCurrencyBalance);
        EventBus.Broadcast(RacerRevivedEvent, race.RacerParentName);
        race.SetRacerVisible(true);
        RaceSession.isPausedGlobal = false;
        SetShown(hudRoot, true);
        SetShown(secondDisplay, true);
        RefreshDisplays();
        race.ClearSessionFlag();
        race.QueueMaterialFix();
        EventBus.Broadcast(FirstBoostAnnouncedEvent, RaceSession.PlayerObject);
        EventBus.Broadcast(FirstAbilityAnnouncedEvent, RaceSession.PlayerObject);
    }

    public IEnumerator QuitRace()
    {
        IRaceOverlayServices race = Services;
        Debug.Log(QuitLog);
        race.ReleaseUnusedLevelAssets();
        EventBus.Broadcast(QuitEvent);
        EventBus.Broadcast(CoverRequestEvent, QuitCoverSeconds);
        yield return new WaitForSeconds(QuitWaitSeconds);
        quitting = false;
        EventBus.RemoveListenersOf(this);
        EventBus.Broadcast(OverlayHiddenEvent);
        race.ResetRaceChoices();
        IEnumerator release = race.ReleaseBundles();
        if (release != null)
            yield return StartCoroutine(release);
        race.LoadMenuScene();
    }
}
