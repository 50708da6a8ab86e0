using System;
using System.Collections;
using OrvexEngine;
using Object = OrvexEngine.Object;
using BundleType = TilesetTransitionManager.BundleType;

namespace Game.Tests
{
    // The scene's tile set: every part is there at once, the sky as a copy of
    // the racer's material, the lightmaps as an empty list.
    public sealed class SceneTilesetLoader : ITilesetBundleLoader
    {
        public Material sky;
        public int requests;

        public void RequestObject(string tileset, BundleType kind, Action<Object, BundleType> done, bool flag)
        {
            ++requests;
            done(kind == BundleType.Skybox ? sky : null, kind);
        }

        public void RequestObjects(string tileset, BundleType kind, Action<Object[], BundleType> done, bool flag)
        {
            ++requests;
            done(new Object[0], kind);
        }

        public void RequestMaterials(string tileset, Action<Object, BundleType> done)
        {
            ++requests;
            done(null, BundleType.Assets);
        }

        public void RequestContentBundle(string tileset, Action<AssetBundle> done)
        {
            ++requests;
        }

        public IEnumerator PurgeRoutine(bool bundles, bool objects, bool cache) { yield break; }
        public IEnumerator UnloadCachedBundlesRoutine() { yield break; }
    }

    // A track without pieces: the tile set's layout goes nowhere.
    public sealed class SceneTrackLayout : ITrackLayoutManager
    {
        public void OnLayoutLoaded(TextAsset layout) { }
        public void ClearPieces(bool release) { }
        public void SelectByName(string name) { }
        public IEnumerator RebuildRoutine() { yield break; }
        public void ClearSplineCache() { }
        public GameObject GetPiece(int number) { return null; }
        public Transform FindStartMarker(GameObject piece) { return null; }
    }

    // The level race scene the headless player runs (scene/): the level
    // loader's start switching to the saved level's tile set, the player's
    // racer placed by the run and its character and board built from their
    // bundles by the run's start, the race session's start
    // sequence as a countdown (the game coroutines' body is not here yet),
    // the racer driven down the track until it crosses the finish, the race
    // ended and the mission progress it made read back from the store. Logs
    // every step with the prefix "level-race".
    public sealed class SceneLevelRace : MonoBehaviour
    {
        // The run builds the selected racer with the board's default variant
        // and the character's alternative one (the board is not the default).
        const string GameData = "{\"tables\": [ {\"rider_a\": {\"variants\": {\"alternative\": \"rider_a_red\"}}}, " +
                                "{\"board_b\": {\"variants\": {\"default\": \"board_plain\"}}} ]}";
        const string MissionTable = "{\"statistics\": [\"ScoreAdded\", \"races_started\", \"time_since_collectible\", \"total_race_time\", " +
                                    "\"best_race_time\", \"best_score\"], \"groups\": [ {\"id\": \"g1\", \"kind\": \"Story\", " +
                                    "\"missions\": [ {\"id\": \"distance\", \"stat\": \"ScoreAdded\", \"target\": 100000} ]} ]}";

        public GameObject player;
        public RaceLevelLoader levelLoader;
        public float speed = 8f;
        public float finishDistance = 12f;
        public int raceStartFrame = 60;
        bool racing;
        bool ended;

        public void Awake()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, GameData);
            GameUtility.SetPrefString(PlayerProgressTracker.TableKey, MissionTable);
            GameDataTables.Reset();
            PrepareLevelSwitch();
            MissionServices.StartupReady = () => true;
            SaveManager.Data.selectedItemIds[0] = "rider_a";
            SaveManager.Data.selectedItemIds[1] = "board_b";
            SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            RaceSession.PlayerObject = player;
            // The track's selection controller holds the player's racer in
            // slot 0; the run's start builds its models.
            SelectionController selection = gameObject.AddComponent<SelectionController>();
            selection.Slots[0].racer = player;
            RacerCharacter character = player.AddComponent<RacerCharacter>();
            character.characterId = "rider_a";
            character.boardId = "board_b";
            player.AddComponent<RacerReadyFlag>();
            EventBus.AddListener(AssetSetLoader.RacerPlacedEvent, this, p =>
            {
                RacerCharacter placed = p.Get<GameObject>(0).GetComponent<RacerCharacter>();
                Debug.Log("level-race placed " + placed.name + " slot " + placed.slotIndex + " levels " +
                          string.Join(",", System.Array.ConvertAll(placed.abilityLevels, l => l.ToString())));
            });
            RaceSession.StartSequenceBody = Countdown;
            EventBus.AddListener(RaceSession.RaceStarted, this, p =>
            {
                racing = true;
                Debug.Log("level-race RaceStarted frame " + Time.frameCount);
            });
            EventBus.AddListener(RaceSession.ResultsEvent, this, p => Debug.Log("level-race results " + p.Get<string>(0)));
            RaceSession.StartReturnRoutine = toMenu => Debug.Log("level-race return " + toMenu);
            EventBus.AddListener(RaceSession.RaceOverEvent, this, p => StartCoroutine(ReadSavedProgress()));
            gameObject.AddComponent<PlayerProgressTracker>();
            gameObject.AddComponent<GeneralMissionManager>();
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        // The saved level "classic" lies in the tile set "City"; the scene
        // has no shared bundles to wait for and its level is ready at once.
        void PrepareLevelSwitch()
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey, "{\"classic\": {\"level\": \"City\"}}");
            CountedItemCatalog.Reset();
            SaveManager.Data.selectionName = "classic";
            var tilesets = new SceneTilesetLoader();
            MeshRenderer body = player.GetComponentInChildren<MeshRenderer>();
            tilesets.sky = body != null ? new Material(body.sharedMaterial) : null;
            TilesetServices.Loader = tilesets;
            TilesetServices.Layout = new SceneTrackLayout();
            RaceLevelLoader.SharedContentReady = () => true;
            levelLoader.levelReady = true;
            EventBus.AddListener(RaceLevelLoader.SwitchingEvent, this, p => Debug.Log("level-race level switching"));
            EventBus.AddListener(RaceLevelLoader.LevelLoadedEvent, this, p =>
                Debug.Log("level-race level loaded " + SingletonBehaviour<TilesetTransitionManager>.Instance.CurrentTileset +
                          " parts " + tilesets.requests + " ready " +
                          SingletonBehaviour<TilesetTransitionManager>.Instance.AllPartsReady));
        }

        public IEnumerator Start()
        {
            while (!GeneralMissionManager.Exists || GeneralMissionManager.Instance.GetRecord("distance") == null)
            {
                if (GeneralMissionManager.Exists && PlayerProgressTracker.Instance.IsLoaded)
                    GeneralMissionManager.Instance.StartGroup("g1", "rider_a");
                yield return null;
            }
            AssetSetLoader.Instance.CreateRacerHolders(player.transform, 0);
            RacerReadyFlag ready = player.GetComponent<RacerReadyFlag>();
            while (!ready.ready)
                yield return null;
            Transform anchor = player.transform.Find(AssetBundleLoader.AnchorName);
            Transform board = anchor != null && anchor.childCount > 0 ? anchor.GetChild(0) : null;
            Transform mount = board != null ? board.Find(AssetBundleLoader.MainMountName) : null;
            Transform character = mount != null && mount.childCount > 0 ? mount.GetChild(0) : null;
            Debug.Log("level-race model " + ready.ready + " board " + (board != null ? board.name : "none") + " character " +
                      (character != null ? character.name : "none"));
            SingletonBehaviour<RaceSession>.Instance.QueueStartSequence();
        }

        IEnumerator Countdown(RaceSession session)
        {
            // The models load on worker threads, so a loaded machine can be
            // ready later than the earliest start: count down from then.
            int startFrame = Mathf.Max(raceStartFrame, Time.frameCount + 30);
            for (int count = 3; count > 0; --count)
            {
                while (Time.frameCount < startFrame - 10 * count)
                    yield return null;
                Debug.Log("level-race countdown " + count);
            }
            while (Time.frameCount < startFrame)
                yield return null;
            session.StartRace();
        }

        public void Update()
        {
            if (!racing || ended)
                return;
            float step = speed * Time.deltaTime;
            player.transform.position += Vector3.forward * step;
            EventBus.Broadcast(RaceEvents.DistanceTravelled, step, player);
            if (player.transform.position.z < finishDistance)
                return;
            ended = true;
            Debug.Log("level-race finish frame " + Time.frameCount);
            SingletonBehaviour<RaceSession>.Instance.EndRace(RaceSession.MenuSceneName);
        }

        // What the race end left in the store: the distance mission's value.
        IEnumerator ReadSavedProgress()
        {
            yield return null;
            string records = PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionRecords);
            Debug.Log("level-race saved " + records);
        }
    }
}
