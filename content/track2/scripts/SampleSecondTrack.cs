using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // The second track's level script. Its road is the game's: the
    // world-section manager lays the sections of the world the level names
    // as the level progress asks for them. As the first track's script does,
    // this asks the tile-set loader for the race's bundle (racers, coin and
    // power-ups) and makes the player's racer and the roster's three computer
    // racers on the first section's lanes. The race itself is the game's:
    // the session's set-up finds its start on the first section (the section
    // layout beside the manager), the run's loader waits for the player's
    // intro and opens the countdown, whose go starts it; riding, steering,
    // the finish, the podium and the results are the game's too. This logs
    // it ("second-track" lines). On the duel's level the game's duel
    // controller holds the countdown until its race button and takes the
    // arrivals; its racers log the controller's messages.
    public class SampleSecondTrack : MonoBehaviour
    {
        public string raceSet = "race";
        public string sectionsSet = "ridge_sections";
        public string racerName = "Racer";
        public string[] opponentNames = { "OpponentA", "OpponentB" };
        public string coinName = "Coin";
        public string powerupsName = "Powerups";
        public string bodyName = "Body";
        public int[] lanes = { 1, 0, 2, 3 };
        public Color[] colours = { Color.green, Color.red, Color.blue, Color.yellow };
        public FinishLine finishLine;
        public TextAsset gameData;
        public TextAsset missionTable;
        public TextAsset assetTable;
        public string hudFadeSeconds = "0.5";
        public string playerLayer = "Player";
        // Set on the duel's level, whose racers log the duel's messages.
        public DuelRaceController duel;

        TrackPath trackPath;
        readonly List<GameObject> racers = new List<GameObject>();
        int crossingsLogged;
        int sectionsLogged;

        public void Awake()
        {
            SetIfAbsent(PlayerProgressTracker.TableKey, missionTable);
        }

        public void Start()
        {
            if (!Loader.IsLoaded)
            {
                if (SetIfAbsent(GameDataTables.DocumentKey, gameData))
                    GameDataTables.Reset();
                if (FoundationServices.DataTables == null)
                    FoundationServices.DataTables = new GameDataTableService();
                SaveManager.Load();
                MissionServices.StartupReady = () => true;
                // Nothing loads before this level: its race session goes on to its set-up at once.
                RaceSession.LoaderReady = () => true;
                SetIfAbsent(NamedAssetTable.DocumentKey, assetTable);
                NamedAssetTable.Instance.ReadDocument();
            }
            GameConfig.AddIfAbsent(FadeOverlay.FadeInDurationKey, hudFadeSeconds);
            GameConfig.AddIfAbsent(FadeOverlay.FadeOutDurationKey, hudFadeSeconds);
            trackPath = GetComponent<TrackPath>();
            EventBus.AddListener(RaceSession.RaceStarted, this, payload => Say("started frame " + Time.frameCount));
            EventBus.AddListener(StartGate.RacersReleased, this, payload => Say("released frame " + Time.frameCount));
            EventBus.AddListener(RaceEvents.InputLeft, this, payload => SayLane("left"));
            EventBus.AddListener(RaceEvents.InputRight, this, payload => SayLane("right"));
            EventBus.AddListener(RaceEvents.InputUp, this, payload => SayLane("jump"));
            EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => OnRaceEnded(1));
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => OnRaceEnded(payload.Get<int>(0)));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload => Say("results frame " + Time.frameCount));
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, payload => Say("podium frame " + Time.frameCount));
            StartCoroutine(Run());
            StartCoroutine(KeepMissionsOverTheReload());
        }

        // The race session reads the save again as the level starts: the
        // statistics and records the missions just set up are saved first,
        // so that reading keeps them.
        IEnumerator KeepMissionsOverTheReload()
        {
            while (!AchievementManager.Exists || !PlayerProgressTracker.Instance.IsLoaded)
                yield return null;
            yield return null;
            SaveManager.Save();
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        static void Say(string text)
        {
            Debug.Log("second-track " + text);
        }

        static bool SetIfAbsent(string key, TextAsset text)
        {
            if (text == null || !string.IsNullOrEmpty(GameUtility.GetPrefString(key)))
                return false;
            GameUtility.SetPrefString(key, text.text);
            return true;
        }

        void SayLane(string input)
        {
            if (RaceSession.PlayerObject == null)
                return;
            ILaneFollower follower = RaceServices.FindFollower(RaceSession.PlayerObject);
            Say(input + " frame " + Time.frameCount + " from lane " + (follower != null ? follower.LaneIndex : -1));
        }

        void OnRaceEnded(int place)
        {
            Say("place " + place + " frame " + Time.frameCount);
            EventBus.Broadcast(RaceSession.EndWithReasonRequestEvent);
        }

        IEnumerator Run()
        {
            var sets = TilesetServices.Loader as TilesetBundleFiles;
            if (sets == null)
            {
                Debug.LogError("second-track the level has no tile-set loader; the race does not start");
                yield break;
            }
            AssetBundle bundle = null;
            bool answered = false;
            sets.RequestTrackBundle(raceSet, loaded =>
            {
                bundle = loaded;
                answered = true;
            });
            while (!answered)
                yield return null;
            if (bundle == null)
                yield break;
            var racerPrefab = bundle.Load(racerName, typeof(GameObject)) as GameObject;
            var coinPrefab = bundle.Load(coinName, typeof(GameObject)) as GameObject;
            var opponentPrefabs = new List<GameObject>();
            foreach (string opponentName in opponentNames)
                opponentPrefabs.Add(bundle.Load(opponentName, typeof(GameObject)) as GameObject);
            if (racerPrefab == null || coinPrefab == null || opponentPrefabs.Contains(null))
            {
                Debug.LogError("second-track the race's bundle " + sets.PathOf(raceSet) + " lacks " + racerName + ", " +
                               string.Join(", ", opponentNames) + " or " + coinName + "; the race does not start");
                yield break;
            }
            var manager = bundle.Load(powerupsName, typeof(GameObject)) as GameObject;
            if (manager != null)
                Instantiate(manager);
            AbstractCoinSpawner.coinPrefab = coinPrefab;
            // The racers start on the first section the manager lays.
            while (IndexedChoice.GroupRegistry == null || IndexedChoice.GroupRegistry.GetActiveGroup() == null)
                yield return null;
            SplineGroup first = IndexedChoice.GroupRegistry.GetActiveGroup();
            yield return null;
            JoinTrackPath();
            // The sections' set is the track's laid set, so the race's first
            // transition goes on to the set-up.
            if (SingletonBehaviour<TilesetTransitionManager>.Exists)
                SingletonBehaviour<TilesetTransitionManager>.Instance.TakeLaidTileset(sectionsSet);
            EventBus.Broadcast(AssetSetLoader.TrackReadyEvent);
            for (int i = 1; i < lanes.Length; ++i)
            {
                GameObject kind = opponentPrefabs[(i - 1) % opponentPrefabs.Count];
                RacerSpawnServices.RacerPrefab = alternate => kind;
                RacerSpawner.Prewarm(RacerTags.OpponentTag, 1, false);
            }
            RacerSpawnServices.RacerPrefab = alternate => racerPrefab;
            MakeRacers(first);
            yield return null;
            foreach (GameObject racer in racers)
                racer.GetComponent<SplineFollower>().SetFollowing(true);
        }

        void MakeRacers(SplineGroup first)
        {
            List<GameObject> computers = RosterRacers(lanes.Length - 1);
            for (int i = 0; i < lanes.Length; ++i)
            {
                GameObject racer = i == 0 ? RacerSpawner.SpawnPlayerRacer(new CharacterRecord("rider", 0, 0, 0), true)
                                          : computers[i - 1];
                racer.SetActive(true);
                racer.name = i == 0 ? "Player" : "Computer" + i;
                foreach (Renderer body in racer.GetComponentsInChildren<Renderer>())
                    if (body.name == bodyName)
                        body.material.color = colours[i % colours.Length];
                racer.GetComponent<SplineFollower>().spline = first.GetSpline(lanes[i]);
                racers.Add(racer);
                if (duel != null)
                    racer.AddComponent<SampleDuelLog>();
            }
            GameObject player = racers[0];
            PlayerSaveData data = SaveManager.Data;
            string rider = data.GetSelectedItemId(0);
            string variant = data.ChosenVariant(0, rider, GameDataTables.Instance.TryGetEntry(0, rider));
            var request = new RacerModelRequest(player, rider, variant, data.GetSelectedItemId(1), AssetSetLoader.DefaultBoardVariant);
            StartCoroutine(AssetBundleLoader.CreateRacerSpawnRoutine(player, request, false, null));
            // On the level's player layer its lane follower tells the level
            // progress of each section it enters.
            player.layer = LayerMask.NameToLayer(playerLayer);
            RaceSession.PlayerObject = player;
            RaceSession.PlayerRacer = player.GetComponent<RacerController>();
            SingletonBehaviour<RaceSession>.Instance.racers.Clear();
            SingletonBehaviour<RaceSession>.Instance.racers.AddRange(racers);
            Say("racers " + racers.Count + " on section " + first.name);
        }

        List<GameObject> RosterRacers(int count)
        {
            List<GameObject> spares = RaceServices.SpareRacers;
            spares.Clear();
            var pooled = new List<GameObject>();
            for (int i = 0; i < count; ++i)
                pooled.Add(RacerSpawner.TakePooled());
            for (int i = pooled.Count - 1; i >= 0; --i)
                spares.Add(pooled[i]);
            AssetSetLoader.preparedRecords.Clear();
            NamedAssetEntry entry = NamedAssetTable.Instance.TryGetEntry(SaveManager.Data.GetSelectionNameOrDefault());
            if (entry != null)
                foreach (AssetRecord record in entry.primaryRecords)
                    if (AssetSetLoader.preparedRecords.Count < count)
                        AssetSetLoader.QueueAssetRecord(record);
            SelectionController.activeCount = count;
            SelectionController.Instance.SetupRacers(AssetSetLoader.preparedRecords, 0);
            RacerSlot[] roster = SelectionController.Instance.Slots;
            var chosen = new List<GameObject>();
            for (int i = 0; i < count; ++i)
            {
                if (roster[i].racer == null && spares.Count > 0)
                {
                    roster[i].racer = spares[spares.Count - 1];
                    roster[i].follower = RaceServices.FindFollower(roster[i].racer);
                    spares.RemoveAt(spares.Count - 1);
                }
                chosen.Add(roster[i].racer);
            }
            return chosen;
        }

        // The run's track path holds the sections' lane groups in the order
        // the manager lays them.
        void JoinTrackPath()
        {
            if (trackPath == null || IndexedChoice.GroupRegistry == null)
                return;
            foreach (SplineGroup group in IndexedChoice.GroupRegistry.Groups)
                trackPath.Join(group);
        }

        public void FixedUpdate()
        {
            JoinTrackPath();
            if (IndexedChoice.Exists && LevelProgress.Exists && LevelProgress.Instance.Progress > sectionsLogged)
            {
                sectionsLogged = LevelProgress.Instance.Progress;
                Say("section " + sectionsLogged + " entered frame " + Time.frameCount);
            }
            if (finishLine == null)
                return;
            while (crossingsLogged < finishLine.passedRacers.Count)
            {
                GameObject arrived = finishLine.passedRacers[crossingsLogged++];
                Say("finish " + crossingsLogged + " " + arrived.name + " frame " + Time.frameCount);
            }
        }
    }
}
