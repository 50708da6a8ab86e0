using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The race set-up the tile-set finishers queue on scheduler channel 0: it
// waits for the start piece and the racers, gives their animators the race's
// controllers, places the player at the start and lets the race begin. It
// ends as soon as its session is gone, so channel 0 is never held by a race
// that no longer exists.
public partial class RaceSession
{
    // Broadcast (no arguments) once the racers stand at the start.
    public const string RaceReadyEvent = "RaceReady";
    public const string SeatedController = "RacerSeatedNormal";
    public const string SeatedSpecialController = "RacerSeatedSpecial";
    public const string CarrierController = "RacerCarrier";

    // The player's racer made from the loadout's first selection (null when
    // it cannot be); the racer factory plugs it in.
    public static System.Func<string, GameObject> SpawnPlayerRacer = id => null;
    // The race population: how many competitors the race wants, the ones it
    // has, and the call that makes the missing ones. No population, no
    // competitors.
    public static System.Func<int> WantedCompetitors = () => 0;
    public static System.Func<IList<GameObject>> Competitors = () => new List<GameObject>();
    public static System.Action RefreshCompetitors = () => { };
    // The piece chooser has laid enough pieces to race on (no chooser, no wait).
    public static System.Func<bool> EnoughPiecesLaid = () =>
        !SingletonBehaviour<IndexedChoice>.Exists || SingletonBehaviour<IndexedChoice>.Instance.IsNearlyFull;
    // The set-up found no valid loadout or a race already left for the menu.
    public static bool raceRestart;

    public bool raceReady;

    bool Gone
    {
        get { return this == null; }
    }

    // The selected first and second items; none while either is missing.
    public static string[] GetPlayerLoadout()
    {
        PlayerSaveData data = SaveManager.Data;
        if (data == null || string.IsNullOrEmpty(data.GetSelectedItemId(0)) || string.IsNullOrEmpty(data.GetSelectedItemId(1)))
            return null;
        return new[] { data.GetSelectedItemId(0), data.GetSelectedItemId(1) };
    }

    public IEnumerator RaceSetup()
    {
        // A debug build's session log starts with the race's loading and is
        // written out once the race is loaded.
        if (SingletonBehaviour<SessionEventLog>.Exists)
            SingletonBehaviour<SessionEventLog>.Instance.Begin();
        EventBus.Broadcast(RaceSessionEvents.LoadingStarted);
        while (!Gone && !StartPieceReady())
            yield return new WaitForEndOfFrame();
        string[] loadout = GetPlayerLoadout();
        if (PlayerObject == null && loadout != null)
            PlayerObject = SpawnPlayerRacer(loadout[0]);
        while (!Gone && !AnimatorsSettled(Instance))
            yield return new WaitForEndOfFrame();
        if (Gone)
            yield break;
        if (HasBothAnimators(Instance))
        {
            string playerDefinition = DefinitionIdOf(Instance);
            SetRaceControllers(Instance, string.IsNullOrEmpty(playerDefinition) ? PlayerRacerDefinitionId() : playerDefinition);
        }
        IEnumerator competitors = SetUpCompetitors();
        while (competitors.MoveNext())
            yield return competitors.Current;
        yield return null;
        yield return null;
        if (PlayerObject != null)
            PlayerObject.SetActive(true);
        yield return null;
        if (PlayerObject != null)
            PlaceAtStartPiece();
        raceReady = true;
        yield return null;
        // Nothing is attached to the player's racer here, so the ready event
        // always goes out.
        EventBus.Broadcast(RaceReadyEvent);
        while (!Gone && !EnoughPiecesLaid())
            yield return new WaitForEndOfFrame();
        if (Gone)
            yield break;
        if (Bluetooth.IsStarted)
            Bluetooth.ProcessGameMessages = true;
        EventBus.Broadcast(Loader.RaceReadyEventName);
        EventBus.Broadcast(RaceSessionEvents.LoadingFinished);
        if (GetPlayerLoadout() == null || racePhase == 5)
        {
            Debug.Log("RaceSession: no race to set up; back to the menu's screen");
            raceRestart = true;
            StartRace();
            yield return null;
            if (ShowScreen != null)
                ShowScreen(ResultsScreen, ResultsScreenArgument);
        }
        lookupIndex = 1;
        if (SingletonBehaviour<FadeOverlay>.Exists && SingletonBehaviour<FadeOverlay>.Instance.gameObject.activeInHierarchy)
            StartCoroutine(SingletonBehaviour<FadeOverlay>.Instance.CreateRevealRoutine(null));
        // The loading cover, with its line, stays over the race's own plain
        // one while the racers come up, and goes once that one's first
        // lighter frame is set, so the race is never plain dark for long.
        yield return new WaitForEndOfFrame();
        LiftLoadingCover();
    }

    // The level loader's cover (the launch's, or taken as the level wakes)
    // is the race's to take down as it uncovers itself, or as it goes
    // before that; a session that has lifted it leaves it to the next.
    bool holdsLoadingCover;

    void TakeLoadingCover()
    {
        if (!LevelLoader.Exists)
            return;
        LevelLoader.Instance.Cover();
        holdsLoadingCover = true;
    }

    void LiftLoadingCover()
    {
        if (!holdsLoadingCover)
            return;
        holdsLoadingCover = false;
        if (LevelLoader.Exists)
            LevelLoader.Instance.Uncover();
    }

    // The wanted competitors are made when missing; each gets the race's
    // controllers once its animators are there (tried again every frame),
    // unless its models could not be built. A race under way (set up again
    // on a new tile set) races on with the competitors it still has: one
    // knocked out is gone for good, and nothing makes it again.
    IEnumerator SetUpCompetitors()
    {
        int wanted = WantedCompetitors();
        if (wanted <= 0)
            yield break;
        int racing = Competitors().Count;
        if (racing < wanted && raceBegun)
            Debug.Log("RaceSession: the race under way rides on with the " + racing + " of its " + wanted +
                      " computer racers still in it");
        else if (racing < wanted)
        {
            AssetSetLoader.PrepareAssets();
            RefreshCompetitors();
            while (!Gone && Competitors().Count < wanted)
                yield return new WaitForEndOfFrame();
        }
        foreach (GameObject competitor in Competitors())
        {
            RacerController controller = competitor != null ? competitor.GetComponent<RacerController>() : null;
            if (controller == null)
                continue;
            while (!Gone && controller != null && !AnimatorsSettled(controller))
                yield return null;
            if (controller != null && HasBothAnimators(controller))
                SetRaceControllers(controller, DefinitionIdOf(controller));
        }
    }

    bool StartPieceReady()
    {
        ITrackLayoutManager layout = TilesetServices.Layout;
        GameObject piece = layout != null ? layout.GetPiece(lookupIndex) : null;
        return piece != null && layout.FindStartMarker(piece) != null;
    }

    static bool HasBothAnimators(RacerController controller)
    {
        return controller != null && controller.riderAnimator != null && controller.mountAnimator != null;
    }

    // A racer has its two animators, or its models could not be built (the
    // model loader has named the file): a race never waits for ever on a
    // racer that races without its models.
    static bool AnimatorsSettled(RacerController controller)
    {
        return HasBothAnimators(controller) || (controller != null && AssetBundleLoader.GaveUpModelsOf(controller.gameObject));
    }

    // The first-table definition a racer's models were made from.
    static string DefinitionIdOf(RacerController controller)
    {
        var loadout = controller.GetComponent<RacerLoadout>();
        return loadout != null ? loadout.firstDefinitionId : null;
    }

    // The race's controllers for the player's racer and every competitor
    // that has its animators.
    public static void SetRaceControllersOfAll()
    {
        if (HasBothAnimators(Instance))
        {
            string playerDefinition = DefinitionIdOf(Instance);
            SetRaceControllers(Instance, string.IsNullOrEmpty(playerDefinition) ? PlayerRacerDefinitionId() : playerDefinition);
        }
        foreach (GameObject competitor in Competitors())
        {
            RacerController controller = competitor != null ? competitor.GetComponent<RacerController>() : null;
            if (HasBothAnimators(controller))
                SetRaceControllers(controller, DefinitionIdOf(controller));
        }
    }

    // The seated animator by the definition's special pose, the carrier's one.
    static void SetRaceControllers(RacerController controller, string definitionId)
    {
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(0, definitionId);
        bool special = entry != null && entry.specialPose;
        AnimatorControllerCache.SetController(controller.riderAnimator, special ? SeatedSpecialController : SeatedController);
        AnimatorControllerCache.SetController(controller.mountAnimator, CarrierController);
    }
}
