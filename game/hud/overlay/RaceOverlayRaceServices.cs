using System.Collections;
using OrvexEngine;

// The race overlay's needs met by the game's race session, bundle loader,
// missions and level loader. What the game does not keep (a race
// preparation's alternative continue, a mission entry's status, the indexed
// choice's reset, notification banners over a race) does nothing here.
public sealed class RaceOverlayRaceServices : IRaceOverlayServices
{
    public const string ContinueLimitKey = "continue_limit";
    // The scene the start-up loader opens first.
    public const string MenuSceneName = Loader.MenuSceneName;
    public const int LimitedCompletions = 3;

    static RaceSession Session
    {
        get { return SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance : null; }
    }

    // The knock-out's routine, which would otherwise end the race under the offer.
    public void StopRacerRoutine()
    {
        RacerController racer = RaceSession.PlayerRacer;
        if (racer != null)
            racer.StopCoroutine(RacerController.KnockOutRoutineName);
    }

    public void QueueMaterialFix()
    {
        if (AssetBundleLoader.Exists && RaceSession.PlayerObject != null)
            AssetBundleLoader.Instance.QueueMaterialFix(RaceSession.PlayerObject);
    }

    // The racer's model renderers: the racer itself keeps running.
    public void SetRacerVisible(bool visible)
    {
        if (RaceSession.PlayerObject == null)
            return;
        foreach (Renderer part in RaceSession.PlayerObject.GetComponentsInChildren<Renderer>(true))
            part.enabled = visible;
    }

    public string RacerParentName
    {
        get
        {
            GameObject player = RaceSession.PlayerObject;
            Transform parent = player != null ? player.transform.parent : null;
            return parent != null ? parent.name : string.Empty;
        }
    }

    public bool ContinueLimitReached
    {
        get
        {
            bool limited;
            GameConfig.TryGetBool(ContinueLimitKey, out limited, false);
            return limited && GeneralMissionManager.Exists && GeneralMissionManager.Instance.CompletedCount >= LimitedCompletions;
        }
    }

    public int CountedItemTotal
    {
        get { return ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem); }
    }

    public int ContinuePrice
    {
        get { return Session != null && Session.continueCost != null ? Session.continueCost.GetDiscountedAmount() : 0; }
    }

    public int SecondCurrencyBalance
    {
        get { return CurrencyWallet.Instance.Second; }
    }

    public bool AlternativeContinue
    {
        get { return false; }
    }

    public void CountContinue()
    {
        ++RaceState.continues;
    }

    public void ClearSessionFlag()
    {
        if (Session != null)
            Session.hold = false;
    }

    public IEnumerator AwardContentReward()
    {
        return Session != null ? Session.AwardContentReward() : null;
    }

    public void LeaveRace()
    {
        if (Session != null)
            Session.EndRace(string.Empty);
    }

    public int CurrentMissionStatus
    {
        get { return -1; }
    }

    public bool AnyBannerBusy
    {
        get { return false; }
    }

    public void ReleaseUnusedLevelAssets()
    {
        if (CoroutineScheduler.Exists)
            CoroutineScheduler.Instance.StartCoroutine(RaceLevelLoader.ReleaseUnused());
    }

    // A quit race is not released by a countdown still running.
    public void ResetRaceChoices()
    {
        if (Session != null)
            Session.countdownReleasesRace = false;
    }

    public IEnumerator ReleaseBundles()
    {
        return BundleCache.Exists ? BundleCache.Instance.CreateReleaseRoutine(false, false, true) : null;
    }

    public void LoadMenuScene()
    {
        if (LevelLoader.Exists)
            LevelLoader.Instance.LoadLevel(MenuSceneName, true, false);
    }
}
