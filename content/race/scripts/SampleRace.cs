using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;

namespace Sample
{
    // The sample race's level script: asks the game's tile-set loader for
    // the track's tile set (its bundle in the Raw folder), lays the road with
    // the segment spawner (each piece joins the run's track path), makes the
    // player's racer, has the roster make three computer racers from the
    // asset table's requests and puts them on their lanes. The race itself is
    // the game's: the session's set-up hands it over, the run's loader waits
    // for the player's intro and opens the countdown, whose go starts it;
    // the racer controllers ride, the player steers with the keys, the
    // computer racers' opponent drivers
    // steer them round what their forward sensors see, the start gate stages
    // the start, the racers' surface zone trackers carry them up the ramp and
    // off it, the finish line ends the race and the podium ranks the racers,
    // the race camera's director follows the player, and each computer
    // racer's driver sets its own speed. This only logs what happens (every
    // line starts with "sample-race"). A missing or damaged bundle is named
    // by the loader and the race is not started.
    public class SampleRace : MonoBehaviour
    {
        // The track's tile set, "<name>.bundle" in the Raw folder.
        public string trackSet = "race";
        public string[] pieceNames = { "Straight", "Coins", "Powerup", "Ramp" };
        public string racerName = "Racer";
        // The computer racers' prefabs, one per driver kind, taken in turn.
        public string[] opponentNames = { "OpponentA", "OpponentB" };
        public string coinName = "Coin";
        public string powerupsName = "Powerups";
        public string bodyName = "Body";
        // Per racer, the player first: its lane and its colour.
        public int[] lanes = { 1, 0, 2, 3 };
        public Color[] colours = { Color.green, Color.red, Color.blue, Color.yellow };
        public FinishLine finishLine;
        // Below this height over the road the player is down from a ramp.
        public const float RampLandedHeight = 0.05f;
        // The game's data tables (the default rider and board) and the
        // race's missions, for a player whose preferences hold none.
        public TextAsset gameData;
        public TextAsset missionTable;
        // The asset table (the race setup and the computer racers' stats),
        // for a race run without the start-up loader.
        public TextAsset assetTable;
        public string mission = "sample_coins";
        public string flightDistanceStep = "10";
        // How long the HUD's overlay takes to cover and to uncover the race.
        public string hudFadeSeconds = "0.5";

        SegmentSpawner spawner;
        TrackPath trackPath;
        readonly List<GameObject> racers = new List<GameObject>();
        // Per computer racer, its lane and the obstacle its driver last
        // sensed, watched from the frame the gate has spread them.
        bool watchingDrivers;
        readonly Dictionary<GameObject, int> lanesSeen = new Dictionary<GameObject, int>();
        readonly Dictionary<GameObject, BreakableObstacle> obstaclesSeen = new Dictionary<GameObject, BreakableObstacle>();
        int crossingsLogged;
        // The player's greatest height above the road since its last landing.
        float highest;
        // The player rides a ramp or flies off it; its greatest height there.
        bool overRamp;
        float rampHighest;

        // The race's missions, for a player whose preferences hold none (the
        // start-up loader reads none): set before the progress tracker
        // starts, which reads them at once once the game has started up.
        public void Awake()
        {
            SetIfAbsent(PlayerProgressTracker.TableKey, missionTable);
            // Reached from the menu's two-player lobby: the other device races too.
            if (MultiplayerState.Mode != MultiplayerMode.None)
                gameObject.AddComponent<SampleTwoPlayerLog>();
        }

        public void Start()
        {
            // Run on its own, the level reads the save the start-up loader
            // would have read.
            if (!Loader.IsLoaded)
            {
                if (SetIfAbsent(GameDataTables.DocumentKey, gameData))
                    GameDataTables.Reset();
                // The save's default rider and board are the game data's.
                if (FoundationServices.DataTables == null)
                    FoundationServices.DataTables = new GameDataTableService();
                SaveManager.Load();
                MissionServices.StartupReady = () => true;
                // Nothing loads before this level: its race session goes on to its set-up at once.
                RaceSession.LoaderReady = () => true;
                SetIfAbsent(NamedAssetTable.DocumentKey, assetTable);
                NamedAssetTable.Instance.ReadDocument();
            }
            // Flying off a ramp counts its distance in these steps, unless
            // the game's configuration says otherwise.
            GameConfig.AddIfAbsent(RaceEvents.FlightDistanceStepKey, flightDistanceStep);
            ConfigureHudFades();
            Say("saved coins " + SaveManager.Data.counterA + " at the start");
            spawner = GetComponent<SegmentSpawner>();
            trackPath = GetComponent<TrackPath>();
            EventBus.AddListener(PowerupBox.BoxCollectedEvent, this,
                                 payload => Say("collected " + payload.Get<string>(1) + " frame " + Time.frameCount));
            // The balance in the save data; it reaches the disk with the next save.
            EventBus.AddListener(RaceEvents.AmountCredited, this, payload =>
                Say("coins " + RaceState.coinsCollected + " balance " + SaveManager.Data.counterA + " frame " + Time.frameCount));
            EventBus.AddListener(BreakableObstacle.ObstacleHitRacer, this, payload =>
                Say("hit " + payload.Get<GameObject>(1).name + " frame " + Time.frameCount));
            EventBus.AddListener(RaceSession.RaceStarted, this, payload => Say("started frame " + Time.frameCount));
            EventBus.AddListener(StartGate.RaceStaging, this, payload => Say("staging frame " + Time.frameCount));
            EventBus.AddListener(StartGate.RacersReleased, this, payload =>
            {
                Say("released frame " + Time.frameCount);
                StartCoroutine(WatchDriversOnceSpread());
            });
            EventBus.AddListener(RaceEvents.InputLeft, this, payload => SayLane("left"));
            EventBus.AddListener(RaceEvents.InputRight, this, payload => SayLane("right"));
            EventBus.AddListener(RaceEvents.InputUp, this, payload => SayLane("jump"));
            EventBus.AddListener(RaceEvents.JumpEnded, this, payload =>
            {
                // The computer racers jump too; the player's landings are logged.
                if (payload.Count > 0 && payload.Is<GameObject>(0) && payload.Get<GameObject>(0) != RaceSession.PlayerObject)
                    return;
                Say(string.Format(System.Globalization.CultureInfo.InvariantCulture, "landed frame {0} highest {1:0.00}",
                                  Time.frameCount, highest));
                highest = 0f;
            });
            EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => OnRaceEnded(1));
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => OnRaceEnded(payload.Get<int>(0)));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload =>
            {
                Say("results frame " + Time.frameCount + " coins " + RaceState.coinsCollected + " saved " + SaveManager.Data.counterA);
                SayMission("at the results");
            });
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, payload => Say("podium frame " + Time.frameCount));
            StartCoroutine(Run());
            StartCoroutine(StartMissions());
        }

        static bool SetIfAbsent(string key, TextAsset text)
        {
            if (text == null || !string.IsNullOrEmpty(GameUtility.GetPrefString(key)))
                return false;
            GameUtility.SetPrefString(key, text.text);
            return true;
        }

        // The race's mission once the tracker has its table.
        IEnumerator StartMissions()
        {
            while (!AchievementManager.Exists || !PlayerProgressTracker.Instance.IsLoaded)
                yield return null;
            yield return null;
            // The race session reads the save again as the level starts: the
            // statistics and records the missions just set up are saved
            // first, so that reading keeps them.
            SaveManager.Save();
            SayMission("at the start");
        }

        void SayMission(string when)
        {
            AchievementManager missions = AchievementManager.Exists ? AchievementManager.Instance : null;
            SavedMissionRecord record = missions != null ? missions.GetRecord(mission) : null;
            var values = new List<string>();
            if (record != null)
                foreach (KeyValuePair<string, double> value in record.Values)
                    values.Add(value.Key + "=" + value.Value.ToString(System.Globalization.CultureInfo.InvariantCulture));
            // A completed achievement leaves the open records for the completed list.
            Say("mission " + mission + " open " + (record != null) + " [" + string.Join(",", values.ToArray()) + "] completed " +
                SaveManager.Data.completedAchievementIds.Contains(mission) + " " + when);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        // The track's set, open until the level goes (the tile-set loader
        // lets it go then, so the next race reads it afresh).
        public AssetBundle TrackBundle { get; private set; }

        static void Say(string text)
        {
            Debug.Log("sample-race " + text);
        }

        static void Fail(string text)
        {
            Debug.LogError("sample-race " + text);
        }

        void SayLane(string input)
        {
            if (racers.Count > 0)
                Say(input + " frame " + Time.frameCount + " from lane " + RaceServices.FindFollower(racers[0]).LaneIndex);
        }

        // The ranking the podium stands the racers in: those over the line
        // before the player, the player, then the rest by track progress.
        // The race then asks the session for its end, which waits for the
        // podium and leaves the race with the results.
        void OnRaceEnded(int place)
        {
            SayRanking(place);
            EventBus.Broadcast(RaceSession.EndWithReasonRequestEvent);
        }

        void SayRanking(int place)
        {
            List<GameObject> ranked = PodiumLogic.Instances[0].BuildRanking(new List<GameObject>(finishLine.passedRacers));
            Say("place " + place + " frame " + Time.frameCount);
            Say("ranking " + string.Join(",", ranked.ConvertAll(r => r != null ? r.name : "none").ToArray()));
        }

        IEnumerator Run()
        {
            // The game's tile-set loader reads the track's set; a missing or
            // damaged one it names, and the race does not start.
            var sets = TilesetServices.Loader as TilesetBundleFiles;
            if (sets == null)
            {
                Fail("the level has no tile-set loader; the race does not start");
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
            if (bundle == null)
                yield break;
            TrackBundle = bundle;
            string path = sets.PathOf(trackSet);
            var pieces = new List<GameObject>();
            foreach (string pieceName in pieceNames)
                pieces.Add(bundle != null ? bundle.Load(pieceName, typeof(GameObject)) as GameObject : null);
            var racerPrefab = bundle != null ? bundle.Load(racerName, typeof(GameObject)) as GameObject : null;
            var coinPrefab = bundle != null ? bundle.Load(coinName, typeof(GameObject)) as GameObject : null;
            var opponentPrefabs = new List<GameObject>();
            foreach (string opponentName in opponentNames)
                opponentPrefabs.Add(bundle != null ? bundle.Load(opponentName, typeof(GameObject)) as GameObject : null);
            if (pieces.Contains(null) || racerPrefab == null || coinPrefab == null || opponentPrefabs.Contains(null))
            {
                Fail("the track bundle " + path + " is damaged or lacks one of " + string.Join(", ", pieceNames) +
                     ", " + racerName + ", " + string.Join(", ", opponentNames) + " and " + coinName +
                     "; the race does not start");
                yield break;
            }
            PlacePowerups(bundle);
            yield return null;
            // The coin rows of the pieces lay this coin.
            AbstractCoinSpawner.coinPrefab = coinPrefab;
            foreach (GameObject piece in pieces)
                spawner.AddPrefab(piece);
            spawner.Prefill();
            yield return null;
            JoinTrackPath();
            EventBus.Broadcast(AssetSetLoader.TrackReadyEvent);
            // The spawner's pool holds the computer racers, each on the
            // prefab of its driver kind in turn; the player rides the racer prefab.
            for (int i = 1; i < lanes.Length; ++i)
            {
                GameObject kind = opponentPrefabs[(i - 1) % opponentPrefabs.Count];
                RacerSpawnServices.RacerPrefab = alternate => kind;
                RacerSpawner.Prewarm(RacerTags.OpponentTag, 1, false);
            }
            RacerSpawnServices.RacerPrefab = alternate => racerPrefab;
            MakeRacers(spawner.spawned[0].GetComponent<SplineGroup>());
            yield return null;
            StartFollowing();
        }

        // The race's power-up manager, started before the pieces whose
        // power-up spots ask it for their pick-ups.
        void PlacePowerups(AssetBundle bundle)
        {
            var manager = bundle.Load(powerupsName, typeof(GameObject)) as GameObject;
            if (manager != null)
                Instantiate(manager);
            else
                Debug.LogWarning("sample-race the track bundle has no " + powerupsName + "; the race has no power-ups");
        }

        // The gate spreads the computer racers round the lanes on the frame
        // after the release; their lane changes are logged from then on.
        IEnumerator WatchDriversOnceSpread()
        {
            yield return new WaitForEndOfFrame();
            yield return new WaitForEndOfFrame();
            lanesSeen.Clear();
            watchingDrivers = true;
        }

        void MakeRacers(SplineGroup first)
        {
            // The roster holds the computer racers; the player is the session's.
            List<GameObject> computers = RosterRacers(lanes.Length - 1);
            for (int i = 0; i < lanes.Length; ++i)
            {
                GameObject racer = i == 0 ? RacerSpawner.SpawnPlayerRacer(new CharacterRecord("rider", 0, 0, 0), true)
                                          : computers[i - 1];
                racer.SetActive(true);
                racer.name = i == 0 ? "Player" : "Computer" + i;
                // Its body only: its power-ups' effects keep their own colours.
                foreach (Renderer body in racer.GetComponentsInChildren<Renderer>())
                    if (body.name == bodyName)
                        body.material.color = colours[i % colours.Length];
                var follower = racer.GetComponent<SplineFollower>();
                follower.spline = first.GetSpline(lanes[i]);
                Tune(racer.GetComponent<RacerController>());
                Seat(racer.GetComponent<RacerController>());
                racers.Add(racer);
            }
            GameObject player = racers[0];
            LoadPlayerModels(player);
            player.AddComponent<KeyboardSteeringInput>();
            RaceSession.PlayerObject = player;
            RaceSession.PlayerRacer = player.GetComponent<RacerController>();
            // The results screen places the player among the session's racers.
            SingletonBehaviour<RaceSession>.Instance.racers.Clear();
            SingletonBehaviour<RaceSession>.Instance.racers.AddRange(racers);
            Say("racers " + racers.Count + " on lanes " + string.Join(",", System.Array.ConvertAll(lanes, l => l.ToString())));
        }

        // Once their followers have started on their lanes' first nodes.
        void StartFollowing()
        {
            foreach (GameObject racer in racers)
                racer.GetComponent<SplineFollower>().SetFollowing(true);
        }

        // The roster makes a computer racer, on a pooled one, for each request
        // of the asset table's race setup (the saved selection's): its name,
        // its models and its stats are the game's. A pooled racer the table
        // leaves out still races, in the roster without a request or stats.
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
            string setup = SaveManager.Data.GetSelectionNameOrDefault();
            NamedAssetEntry entry = NamedAssetTable.Instance.TryGetEntry(setup);
            if (entry != null)
            {
                foreach (AssetRecord record in entry.primaryRecords)
                    if (AssetSetLoader.preparedRecords.Count < count)
                        AssetSetLoader.QueueAssetRecord(record);
            }
            else if (NamedAssetTable.Instance.entries.Count > 0)
                Debug.LogError("sample-race: the asset table has no race setup " + setup + "; the computer racers race without stats");
            SelectionController.activeCount = count;
            SelectionController.Instance.SetupRacers(AssetSetLoader.preparedRecords, 0);
            RacerSlot[] roster = SelectionController.Instance.Slots;
            var racers = new List<GameObject>();
            for (int i = 0; i < count; ++i)
            {
                if (roster[i].racer == null && spares.Count > 0)
                {
                    roster[i].racer = spares[spares.Count - 1];
                    roster[i].follower = RaceServices.FindFollower(roster[i].racer);
                    spares.RemoveAt(spares.Count - 1);
                }
                racers.Add(roster[i].racer);
            }
            return racers;
        }

        // The player rides the saved rider on the saved board's mount, which
        // the game's model loader puts under its model anchor as it does the
        // computer racers'.
        void LoadPlayerModels(GameObject player)
        {
            PlayerSaveData data = SaveManager.Data;
            string rider = data.GetSelectedItemId(0);
            string variant = data.ChosenVariant(0, rider, GameDataTables.Instance.TryGetEntry(0, rider));
            var request = new RacerModelRequest(player, rider, variant, data.GetSelectedItemId(1), AssetSetLoader.DefaultBoardVariant);
            StartCoroutine(AssetBundleLoader.CreateRacerSpawnRoutine(player, request, false, null));
        }

        // The racers' jump: an arch a unit and a half high over half a second.
        // The ride height the surface zone tracker hands back holds the jump's
        // own offset, which the racer adds once more: half the arch's height.
        public static void Tune(RacerController racer)
        {
            racer.jumpCurve = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(0.5f, 1f), new Keyframe(1f, 0f));
            racer.jumpHeight = 0.75f;
            racer.jumpDuration = 0.5f;
        }

        // The racer's body is its rider: the podium stands it on its spot.
        static void Seat(RacerController racer)
        {
            Renderer body = racer.GetComponentInChildren<Renderer>();
            racer.SetModel(body.gameObject.AddComponent<Animator>(), null, null, body);
        }

        void JoinTrackPath()
        {
            foreach (GameObject piece in spawner.spawned)
            {
                var group = piece.GetComponent<SplineGroup>();
                if (group != null && !trackPath.segments.Contains(group))
                    trackPath.segments.Add(group);
            }
        }

        public void FixedUpdate()
        {
            if (racers.Count == 0)
                return;
            highest = Mathf.Max(highest, racers[0].transform.position.y);
            WatchRamp();
            for (int i = 1; i < racers.Count && watchingDrivers; ++i)
                WatchDriver(racers[i]);
            float lead = float.MinValue;
            // A computer racer knocked out of the race is gone.
            foreach (GameObject racer in racers)
                if (racer != null)
                    lead = Mathf.Max(lead, racer.transform.position.z);
            // The road is laid two pieces ahead of the leader.
            GameObject last = spawner.spawned[spawner.spawned.Count - 1];
            if (last.transform.position.z < lead + 60f)
            {
                spawner.RequestSpawn();
                JoinTrackPath();
            }
            while (crossingsLogged < finishLine.passedRacers.Count)
                Say("finish " + (crossingsLogged + 1) + " " + finishLine.passedRacers[crossingsLogged++].name + " frame " + Time.frameCount);
        }

        // What a computer racer's driver does: the obstacle its forward
        // sensor reports, and each lane change it steers.
        void WatchDriver(GameObject racer)
        {
            if (racer == null)
                return;
            var driver = racer.GetComponent<OpponentDriver>();
            ILaneFollower follower = RaceServices.FindFollower(racer);
            if (driver == null || follower == null)
                return;
            BreakableObstacle sensed;
            obstaclesSeen.TryGetValue(racer, out sensed);
            if (driver.sensedObstacle != null && driver.sensedObstacle != sensed)
                Say(racer.name + " senses " + driver.sensedObstacle.name + " frame " + Time.frameCount + " in lane " +
                    follower.LaneIndex);
            obstaclesSeen[racer] = driver.sensedObstacle;
            int lane;
            if (lanesSeen.TryGetValue(racer, out lane) && lane != follower.LaneIndex)
                Say(racer.name + " lane " + lane + " to " + follower.LaneIndex + " frame " + Time.frameCount);
            lanesSeen[racer] = follower.LaneIndex;
        }

        // The game's surface zone tracker lifts the player up a ramp and lets
        // it fly off the top; the flight ends back on the road.
        void WatchRamp()
        {
            var tracker = racers[0].GetComponent<SurfaceZoneTracker>();
            float height = racers[0].transform.position.y;
            if (!overRamp && tracker != null && tracker.IsOnTriggeredSurface())
            {
                overRamp = true;
                rampHighest = 0f;
                Say("ramp frame " + Time.frameCount + " from lane " + RaceServices.FindFollower(racers[0]).LaneIndex);
            }
            if (!overRamp)
                return;
            rampHighest = Mathf.Max(rampHighest, height);
            if (tracker.IsOnTriggeredSurface() || height > RampLandedHeight)
                return;
            overRamp = false;
            Say(string.Format(System.Globalization.CultureInfo.InvariantCulture, "off the ramp frame {0} highest {1:0.00}",
                              Time.frameCount, rampHighest));
        }

        // The overlay's fades, unless the game's configuration times them.
        void ConfigureHudFades()
        {
            GameConfig.AddIfAbsent(FadeOverlay.FadeInDurationKey, hudFadeSeconds);
            GameConfig.AddIfAbsent(FadeOverlay.FadeOutDurationKey, hudFadeSeconds);
        }
    }
}
