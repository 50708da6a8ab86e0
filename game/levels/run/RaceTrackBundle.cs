using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The track's own bundle and the racers made from it. The tile-set loader
// reads the bundle; this hands its pieces to the road's spawner (a road the
// world-section manager lays needs none of them), its coin to the coin
// rows, starts its power-up manager, hands the laid road to the transition
// manager as the race's first set and gives the racer factory the bundle's
// racer prefabs. As the level switch does, the factory makes
// the player's racer from the loadout and the roster makes the wanted
// competitors from the asset table's race setup before the race session's
// set-up, which finds them (or makes them through the same calls); each
// racer goes on its lane of the first piece and starts following it a
// frame later. A missing or damaged bundle is named by the tile-set loader
// and one lacking a named prefab here; the race does not start but goes
// back to the menu, which shows the player what is wrong.
public partial class RaceTrackBundle : MonoBehaviour
{
    // [GameObject player, List<GameObject> competitors] once the racers are on their lanes.
    public const string RacersMadeEvent = "TrackRacersMade";

    // The track's tile set, "<name>.bundle" in the Raw folder, and the name
    // the tile-set transition manager knows the laid road by.
    public string trackSet = "race";
    public string laidTileset = "tileset_race";
    public string[] pieceNames = { "Straight" };
    public string racerName = "Racer";
    // The computer racers' prefabs, one per driver kind, taken in turn.
    public string[] opponentNames = { "OpponentA" };
    public string coinName = "Coin";
    public string powerupsName = "Powerups";
    // How many computer racers the race wants.
    public int competitors = 3;
    // Per racer, the player first: its lane on the first piece.
    public int[] lanes = { 1, 0, 2, 3 };
    // The road's spawner; without one, the world-section manager's sections
    // are the road.
    public SegmentSpawner spawner;
    public TrackPath trackPath;
    // The level's layer for the player's racer (a road of sections counts
    // the sections its lane follower enters there); empty keeps the prefab's.
    public string playerLayer = "";
    // The racers' names: the player's, and the computer racers' followed by
    // their number in the roster's order; empty keeps the factory's.
    public string playerRacerName = "";
    public string computerRacerName = "";
    // Per racer, the player first: the colour of its renderers named
    // bodyName (its power-ups' effects keep their own); none keeps the prefab's.
    public string bodyName = "Body";
    public Color[] racerColours = new Color[0];

    readonly List<GameObject> racers = new List<GameObject>();
    GameObject playerPrefab;
    // The track's set is open and its coin handed to the coin rows: the
    // content the level loader waits for before it switches the level.
    bool contentIn;
    System.Func<bool> contentReady;

    // The track's set, open until the level goes.
    public AssetBundle TrackBundle { get; private set; }

    public IList<GameObject> Racers
    {
        get { return racers.AsReadOnly(); }
    }

    public void Awake()
    {
        if (spawner == null)
            spawner = GetComponent<SegmentSpawner>();
        if (trackPath == null)
            trackPath = GetComponent<TrackPath>();
        RaceSession.SpawnPlayerRacer = SpawnPlayer;
        RaceSession.WantedCompetitors = () => SelectionController.Exists ? competitors : 0;
        RaceSession.Competitors = () => SelectionController.Exists ? SelectionController.Instance.Competitors
                                                                   : new List<GameObject>();
        RaceSession.RefreshCompetitors = MakeCompetitors;
        RacerSpawnServices.AppearanceRoutine = PlayerModels;
        contentReady = () => contentIn;
        RaceLevelLoader.SharedContentReady = contentReady;
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        Tutorial.EndRace();
        if (RaceSession.RefreshCompetitors == (System.Action)MakeCompetitors)
        {
            RaceSession.SpawnPlayerRacer = id => null;
            RaceSession.WantedCompetitors = () => 0;
            RaceSession.Competitors = () => new List<GameObject>();
            RaceSession.RefreshCompetitors = () => { };
        }
        if (RaceLevelLoader.SharedContentReady == contentReady)
            RaceLevelLoader.SharedContentReady = RaceLevelLoader.DefaultSharedContentReady;
        if (RacerSpawnServices.AppearanceRoutine == (System.Func<GameObject, CharacterRecord, IEnumerator>)PlayerModels)
            RacerSpawnServices.AppearanceRoutine = null;
        if (RacerSpawnServices.RacerPrefab == (System.Func<bool, GameObject>)PlayerPrefab)
            RacerSpawnServices.RacerPrefab = null;
    }

    public void Start()
    {
        StartCoroutine(Run(WantsPaceSetter()));
    }

    GameObject PlayerPrefab(bool alternate)
    {
        return playerPrefab;
    }

    IEnumerator Run(bool paceSetter)
    {
        var sets = TilesetServices.Loader as TilesetBundleFiles;
        if (sets == null)
        {
            Debug.LogError("RaceTrackBundle: the level has no tile-set loader; the race does not start");
            yield break;
        }
        AssetBundle bundle = null;
        bool answered = false;
        sets.RequestTrackBundle(trackSet, loaded =>
        {
            bundle = loaded;
            answered = true;
        });
        while (!answered)
            yield return null;
        // The tile-set loader has named a missing or damaged file; the
        // player reads which over the menu.
        string path = sets.PathOf(trackSet);
        string shownPath = RaceMenuNotice.ShownName(path);
        if (bundle == null)
        {
            RaceMenuNotice.LeaveRace(RaceMenuNotice.For(!System.IO.File.Exists(path), shownPath));
            yield break;
        }
        var missing = new List<string>();
        List<GameObject> pieces = LoadAll(bundle, pieceNames, missing);
        List<GameObject> opponents = LoadAll(bundle, opponentNames, missing);
        GameObject racer = Load(bundle, racerName, missing);
        GameObject coin = Load(bundle, coinName, missing);
        if (spawner == null && !IndexedChoice.Exists)
            missing.Add("a road (a segment spawner or a world-section manager)");
        if (missing.Count > 0 || opponents.Count == 0)
        {
            Debug.LogError("RaceTrackBundle: the track bundle " + path + " lacks " +
                           (missing.Count > 0 ? string.Join(", ", missing.ToArray()) : "an opponent") +
                           "; the race does not start");
            RaceMenuNotice.LeaveRace(RaceMenuNotice.For(false, shownPath));
            yield break;
        }
        TrackBundle = bundle;
        // The power-up manager comes before the pieces, whose power-up spots
        // ask it for their pick-ups.
        var powerups = bundle.Load(powerupsName, typeof(GameObject)) as GameObject;
        if (powerups != null)
            Instantiate(powerups);
        else
            Debug.LogWarning("RaceTrackBundle: the track bundle has no " + powerupsName + "; the race has no power-ups");
        yield return null;
        AbstractCoinSpawner.coinPrefab = coin;
        contentIn = true;
        if (spawner != null)
        {
            foreach (GameObject piece in pieces)
                spawner.AddPrefab(piece);
            spawner.Prefill();
            yield return null;
            JoinTrackPath();
        }
        else
        {
            // The manager lays its sections as the level progress asks; the
            // first is in place the frame after it joins the registry.
            while (FirstLanes() == null)
                yield return null;
            yield return null;
        }
        // The laid road is the race's first set: the transition manager takes
        // it as loaded, so the race's first transition goes on to the set-up.
        if (SingletonBehaviour<TilesetTransitionManager>.Exists)
            SingletonBehaviour<TilesetTransitionManager>.Instance.TakeLaidTileset(laidTileset);
        EventBus.Broadcast(AssetSetLoader.TrackReadyEvent);
        // The factory's pool holds the computer racers, each on the prefab of
        // its driver kind in turn; the player rides the racer prefab.
        for (int i = 0; i < competitors; ++i)
        {
            GameObject kind = opponents[i % opponents.Count];
            RacerSpawnServices.RacerPrefab = alternate => kind;
            RacerSpawner.Prewarm(RacerTags.OpponentTag, 1, false);
        }
        playerPrefab = racer;
        RacerSpawnServices.RacerPrefab = PlayerPrefab;
        MakeCompetitors();
        // As the level switch does, the player's racer is made from the
        // loadout before the set-up, which then finds it there.
        string[] loadout = RaceSession.GetPlayerLoadout();
        if (RaceSession.PlayerObject == null && loadout != null)
            SpawnPlayer(loadout[0]);
        if (paceSetter)
            StartCoroutine(MakePaceSetter(bundle, RaceSession.PlayerObject));
    }

    static GameObject Load(AssetBundle bundle, string name, List<string> missing)
    {
        var prefab = bundle.Load(name, typeof(GameObject)) as GameObject;
        if (prefab == null)
            missing.Add(name);
        return prefab;
    }

    static List<GameObject> LoadAll(AssetBundle bundle, string[] names, List<string> missing)
    {
        var found = new List<GameObject>();
        foreach (string name in names)
        {
            GameObject prefab = Load(bundle, name, missing);
            if (prefab != null)
                found.Add(prefab);
        }
        return found;
    }

    // The roster makes the wanted competitors on the factory's pooled racers.
    void MakeCompetitors()
    {
        if (!SelectionController.Exists)
            return;
        SelectionController.activeCount = competitors;
        SelectionController.Instance.Refresh(competitors);
    }

    // The race session's set-up asks for the player's racer: the factory
    // makes it, and every racer goes on its lane.
    GameObject SpawnPlayer(string id)
    {
        if (playerPrefab == null)
            return null;
        GameObject player = RacerSpawner.SpawnPlayerRacer(new CharacterRecord(id, 0, 0, 0), true);
        if (player == null)
            return null;
        RaceSession.PlayerObject = player;
        RaceSession.PlayerRacer = player.GetComponent<RacerController>();
        PutOnPlayerLayer(player);
        List<GameObject> computers = SelectionController.Exists ? SelectionController.Instance.Competitors
                                                                : new List<GameObject>();
        racers.Clear();
        racers.Add(player);
        racers.AddRange(computers);
        // The results place the player among the session's racers.
        if (SingletonBehaviour<RaceSession>.Exists)
        {
            List<GameObject> table = SingletonBehaviour<RaceSession>.Instance.racers;
            table.Clear();
            table.AddRange(racers);
        }
        SplineGroup first = FirstLanes();
        for (int i = 0; i < racers.Count; ++i)
        {
            racers[i].SetActive(true);
            NameAndColour(racers[i], i == 0 ? playerRacerName : NumberedName(computerRacerName, i),
                          racerColours.Length > 0 ? (Color?)racerColours[i % racerColours.Length] : null);
            var follower = racers[i].GetComponent<SplineFollower>();
            if (follower != null && first != null && lanes.Length > 0)
                follower.spline = first.GetSpline(lanes[i % lanes.Length]);
        }
        EventBus.Broadcast(RacersMadeEvent, player, computers);
        StartCoroutine(StartFollowing());
        return player;
    }

    static string NumberedName(string name, int number)
    {
        return string.IsNullOrEmpty(name) ? name : name + number;
    }

    void NameAndColour(GameObject racer, string name, Color? colour)
    {
        if (!string.IsNullOrEmpty(name))
            racer.name = name;
        if (colour == null)
            return;
        foreach (Renderer body in racer.GetComponentsInChildren<Renderer>())
            if (body.name == bodyName)
                body.material.color = colour.Value;
    }

    void PutOnPlayerLayer(GameObject player)
    {
        if (string.IsNullOrEmpty(playerLayer))
            return;
        int layer = LayerMask.NameToLayer(playerLayer);
        if (layer < 0)
            Debug.LogError("RaceTrackBundle: the level has no layer \"" + playerLayer + "\"; the player's racer stays on its own");
        else
            player.layer = layer;
    }

    // Once their followers have started on their lanes' first nodes.
    IEnumerator StartFollowing()
    {
        yield return null;
        foreach (GameObject racer in racers)
        {
            SplineFollower follower = racer != null ? racer.GetComponent<SplineFollower>() : null;
            if (follower != null)
                follower.SetFollowing(true);
        }
    }

    // The player rides the saved rider on the saved board's mount, which the
    // model loader puts under its model anchor as it does the competitors'.
    static IEnumerator PlayerModels(GameObject racer, CharacterRecord record)
    {
        PlayerSaveData data = SaveManager.Data;
        if (data == null || racer == null || record == null || record.id != data.GetSelectedItemId(0))
            return null;
        string rider = data.GetSelectedItemId(0);
        string variant = data.ChosenVariant(0, rider, GameDataTables.Instance.TryGetEntry(0, rider));
        var request = new RacerModelRequest(racer, rider, variant, data.GetSelectedItemId(1), AssetSetLoader.DefaultBoardVariant);
        return AssetBundleLoader.CreateRacerSpawnRoutine(racer, request, false, null);
    }

    // The lanes of the road's first piece, where the racers start.
    SplineGroup FirstLanes()
    {
        if (spawner != null)
            return spawner.spawned.Count > 0 && spawner.spawned[0] != null ? spawner.spawned[0].GetComponent<SplineGroup>() : null;
        return IndexedChoice.GroupRegistry != null ? IndexedChoice.GroupRegistry.GetActiveGroup() : null;
    }

    void JoinTrackPath()
    {
        if (trackPath != null)
            trackPath.JoinPieces(spawner.spawned);
    }
}
