using System.Collections;
using System.Globalization;
using OrvexEngine;

// The results screen's needs met by the race that ended: the race session,
// its score keeper and shared race values, the saved best score, the content
// catalogue and the timed offers. Without a race session every value reads
// zero and the actions do nothing, so a screen shown outside a race only
// reveals empty rows. An online score goes to the backend's leaderboard.
public sealed partial class RaceResultsRaceServices : IRaceResultsServices
{
    public const string RecordPopupName = "RecordPopup";
    // The pose of the mode name: a two-device race is a duel.
    public const string StoryModeName = "story";
    public const string DuelModeName = "duel";

    // The coin reward once doubled, for the run it was doubled in.
    int doubledReward;
    int doubledRun = -1;

    static RaceSession Session
    {
        get { return SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance : null; }
    }

    public bool OnlineMode
    {
        get { return Session != null && Session.networkRacerSpawned; }
    }

    public int RaceScore
    {
        get { return SingletonBehaviour<ScoreKeeper>.Exists ? SingletonBehaviour<ScoreKeeper>.Instance.Score : 0; }
    }

    public int StoredBest
    {
        get { return SavedHighScore.Get(); }
    }

    public int RaceCount
    {
        get { return AssetSetLoader.runCount; }
    }

    // The place the race run gave the player at the finish line; the podium
    // then stands the racers on its spots, so their track progress no longer
    // tells it. A race that ended elsewhere: one more than the racers further
    // along the track than the player.
    public int Position
    {
        get
        {
            if (Session == null)
                return 0;
            AssetSetLoader run = SingletonBehaviour<AssetSetLoader>.Exists ? SingletonBehaviour<AssetSetLoader>.Instance : null;
            if (run != null && run.finishPlace > 0)
                return run.finishPlace;
            return RacePlacing.PositionOf(RaceSession.PlayerObject, Session.racers);
        }
    }

    public int FieldSize
    {
        get { return Session != null ? RacePlacing.FieldSize(RaceSession.PlayerObject, Session.racers) : 0; }
    }

    public int Coins
    {
        get { return RaceState.coinsCollected; }
    }

    // The collected coins, already in the wallet; a doubling holds for the
    // run it was made in only, so the next race starts from its own coins.
    public int CoinReward
    {
        get { return doubledRun == AssetSetLoader.runCount ? doubledReward : RaceState.coinsCollected; }
        set
        {
            doubledReward = value;
            doubledRun = AssetSetLoader.runCount;
        }
    }

    // The two factors the race's score was multiplied by: the missions'
    // multiplier the player has reached and what the active perks add to it.
    public float FirstBonus
    {
        get { return SaveManager.Data.multiplier; }
    }

    public float SecondBonus
    {
        get
        {
            PlayerSaveData data = SaveManager.Data;
            return data.GetEffectiveMultiplier() - data.multiplier;
        }
    }

    // The objectives of the current content definition the player has
    // completed; 0 without one.
    public int ObjectiveCount
    {
        get
        {
            ContentCatalog catalog = ContentCatalog.Instance;
            return catalog.GetCompletedObjectiveCount(catalog.GetCurrentDefinition());
        }
    }

    public int ContentKind
    {
        get
        {
            ContentDefinition current = ContentCatalog.Instance.GetCurrentDefinition();
            return current != null ? current.kind : -1;
        }
    }

    public string ModeName
    {
        get { return OnlineMode ? DuelModeName : StoryModeName; }
    }

    public int RaceKind
    {
        get { return Session != null && Session.playModeRecord != null ? Session.playModeRecord.mode : 0; }
    }

    // The player's backend identity; none without the backend.
    public string ScoreIdentifier
    {
        get { return BackendAdapter.Instance != null ? BackendAdapter.Instance.GetUserId() : null; }
    }

    // An offer listed under the id whose time has come; asking leaves it
    // due (IsDue would use it up).
    public bool HasActiveOffer(string offerId)
    {
        if (!TimedOfferManager.Exists || string.IsNullOrEmpty(offerId))
            return false;
        System.DateTime now = GameClock.Now();
        return TimedOfferManager.Instance.offers.Exists(o => o != null && o.name == offerId && o.dueTime <= now);
    }

    public void Reload()
    {
        if (Session == null)
            return;
        Session.EndTwoPlayerRace();
        Session.StartCoroutine(Session.ReloadAndTransition());
    }

    // The race's score on the shared leaderboard, under the player's identity.
    public void SubmitScore()
    {
        Submit(RaceScore);
    }

    static void Submit(int score)
    {
        BackendAdapter backend = BackendAdapter.Instance;
        if (backend != null)
            backend.SubmitScore(AccountLinkService.LeaderboardId, backend.GetUserId(), backend.GetDisplayName(),
                                backend.IsFacebookUser(), score);
    }

    public IEnumerator PrepareSelection()
    {
        yield break;
    }

    // The rider's starter variants and the loadout check, the definition's
    // tutorial stage (or none running), then back to the menu.
    public void ContinueToNextScene()
    {
        ContentMapNode.GrantStarterVariants();
        Tutorial.SetStage(TutorialStageAfterRace());
        SaveManager.Save();
        if (Session != null)
            Session.StartCoroutine(Session.RestartLevel(false));
    }

    public static int TutorialStageAfterRace()
    {
        ContentDefinition current = ContentCatalog.Instance.GetCurrentDefinition();
        int stage;
        if (current != null && int.TryParse(current.TutorialStageName, NumberStyles.None, CultureInfo.InvariantCulture, out stage))
            return stage;
        // A tutorial race that ended short of the tutorial's end keeps its stage.
        if (Tutorial.TutorialRace && Tutorial.IsRunning())
            return Tutorial.Current.stage;
        return Tutorial.FinalStage;
    }

    // A better score is stored and saved before the popup shows; a lower one
    // never replaces the stored best. The record goes to the leaderboard too.
    public IEnumerator ShowRecord(int score)
    {
        if (score > SavedHighScore.Get())
            SavedHighScore.Set(score);
        SaveManager.Save();
        object shown = ScreenPopups.Open(new MenuPopupRequest(RecordPopupName, score));
        Submit(score);
        yield return shown;
    }
}
