using System;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race session as racers use it, with values a test sets.
    public sealed class TestRaceSession : IRaceSessionService, IRacerEntrySource
    {
        public bool paused;
        public bool inputOff;
        public GameObject player;
        public float speed = 20f;
        public float topSpeed = 100f;
        public bool bonus;
        public float firstValue = 60f;
        public float lastValue = 60f;
        public float clearance = 10f;
        public int boostCount;
        public bool cleanupDue;
        public int marks;
        public readonly Dictionary<int, GameObject> racers = new Dictionary<int, GameObject>();

        public bool IsPaused { get { return paused; } }
        public bool InputOff { get { return inputOff; } }
        public GameObject PlayerObject { get { return player; } }
        public float GetTutorialOrTableValue() { return speed; }
        public float TopSpeed { get { return topSpeed; } }
        public bool SpeedBonusEnabled { get { return bonus; } }
        public float FirstTableValue { get { return firstValue; } }
        public float LastTableValue { get { return lastValue; } }
        public float StartClearanceDistance { get { return clearance; } }
        public void IncrementBoostCounter() { ++boostCount; }
        public bool IsCleanupDue() { return cleanupDue; }
        public void MarkStartTime() { ++marks; }
        public void SetRacer(int index, GameObject racer) { racers[index] = racer; }
        public readonly List<Transform> otherPlayers = new List<Transform>();
        public IList<Transform> OtherPlayers { get { return otherPlayers; } }
        public RacerEntry firstRacerEntry = new RacerEntry();
        public RacerEntry FirstRacerEntry { get { return firstRacerEntry; } }
    }

    // Keys, axes and touches a test scripts frame by frame.
    public sealed class ScriptedInput : IPlayerInputSource
    {
        public readonly HashSet<KeyCode> down = new HashSet<KeyCode>();
        public readonly List<Vector2> touches = new List<Vector2>();
        public bool handheld = true;
        public float dpi = 10f;
        public string typed = string.Empty;

        public bool GetKeyDown(KeyCode key) { return down.Contains(key); }
        public float GetAxis(string axis) { return 0f; }
        public int TouchCount { get { return touches.Count; } }
        public Vector2 FirstTouchPosition { get { return touches[0]; } }
        public string InputString { get { return typed; } }
        public bool IsHandheld { get { return handheld; } }
        public float ScreenDpi { get { return dpi; } }
    }

    // Records every broadcast of the named events.
    public sealed class EventLog
    {
        public readonly List<KeyValuePair<string, EventPayload>> entries = new List<KeyValuePair<string, EventPayload>>();

        public EventLog(params string[] names)
        {
            foreach (string name in names)
            {
                string captured = name;
                EventBus.AddListener(name, this, payload => entries.Add(new KeyValuePair<string, EventPayload>(captured, payload)));
            }
        }

        public int Count(string name)
        {
            return entries.FindAll(e => e.Key == name).Count;
        }

        public List<EventPayload> Of(string name)
        {
            return entries.FindAll(e => e.Key == name).ConvertAll(e => e.Value);
        }
    }

    // Base of the race areas' fixtures: the known state before each test, the
    // log captured, the test's objects destroyed after it.
    public abstract class RaceTest
    {
        [NUnit.Framework.SetUp]
        public void BeginRace()
        {
            RaceFixture.Reset();
            LogProbe.LogStart();
        }

        [NUnit.Framework.TearDown]
        public void EndRace()
        {
            LogProbe.LogStop();
            RaceFixture.TearDown();
        }
    }

    // The race areas in a known state: the foundation's, no services, the
    // race state reset, the project's racer tags defined, scripted input.
    public static class RaceFixture
    {
        static readonly string[] ProjectTags =
        {
            RacerTags.OpponentTag, RacerTags.RivalTag, RacerTags.ExtraRacerTag, RacerTags.SensedTag,
        };

        public static readonly List<GameObject> created = new List<GameObject>();
        public static TestRaceSession Session;
        public static TestRaceFlow Flow;
        public static ScriptedInput Input;

        public static void Reset()
        {
            FoundationFixture.Reset();
            for (int i = 0; i < ProjectTags.Length; ++i)
                TagProbe.TagDefine(20000 + i, ProjectTags[i]);
            RaceServices.Clear();
            RaceState.Reset();
            Tutorial.Clear();
            GameDataTables.Reset();
            DefinitionRecord.Reset();
            CountedItemCatalog.Reset();
            KeyedListRegistry.Reset();
            NamedAssetTable.Reset();
            Session = new TestRaceSession();
            RaceServices.Session = Session;
            Flow = new TestRaceFlow();
            RaceServices.Flow = Flow;
            // The configuration table keeps a key's first value for the process.
            GameConfig.AddIfAbsent(RaceEvents.FlightDistanceStepKey, "1");
            GameConfig.AddIfAbsent(RaceEvents.PowerupSpeedBonusKey, RacerControllerTests.PowerupSpeedBonus.ToString());
            Input = new ScriptedInput();
            PlayerInput.Source = Input;
            SelectionController.activeCount = SelectionController.defaultActiveCount;
        }

        public static void TearDown()
        {
            foreach (GameObject go in created)
                if (go != null)
                    OrvexEngine.Object.Destroy(go);
            created.Clear();
            Frames.Run(1);
            RaceServices.Clear();
            EventBus.Clear();
        }

        public static GameObject Make(string name)
        {
            var go = new GameObject(name);
            created.Add(go);
            return go;
        }

        // A racer on the test track: follower, zone tracker, controller and
        // loadout, tagged; the player's racer becomes the session's player.
        public static RacerController MakeRacer(string tag, string name = "racer")
        {
            GameObject go = Make(name);
            go.tag = tag;
            go.AddComponent<TestLaneFollower>();
            go.AddComponent<SurfaceZoneTracker>();
            go.AddComponent<RacerLoadout>();
            RacerController racer = go.AddComponent<RacerController>();
            racer.jumpHeight = 2f;
            racer.jumpDuration = 0.5f;
            racer.duckDepth = 1f;
            racer.duckDuration = 0.5f;
            racer.launchDuration = 0.5f;
            racer.boostLaunchDuration = 0.5f;
            racer.jumpCurve = Constant(1f);
            racer.duckCurve = Constant(0f);
            racer.launchCurve = Constant(1f);
            racer.boostLaunchCurve = Constant(1f);
            if (tag == RacerTags.PlayerTag)
                Session.player = go;
            return racer;
        }

        public static AnimationCurve Constant(float value)
        {
            return new AnimationCurve(new Keyframe(0f, value), new Keyframe(1f, value));
        }
    }
}

namespace Game.Tests
{
    // The race run of the loader and the session: the two race ends and the
    // placements recorded, progress per racer set by the test.
    public sealed class TestRaceFlow : IRaceFlow
    {
        public bool running;
        public int endedFirst;
        public readonly List<KeyValuePair<int, List<GameObject>>> endedPlaced = new List<KeyValuePair<int, List<GameObject>>>();
        public int placements;
        public bool special;
        public readonly Dictionary<GameObject, float> progress = new Dictionary<GameObject, float>();
        public int difficulty;
        public int mode;
        public int stage;
        public int startCounter = 1;

        public bool RaceRunning { get { return running; } }
        public void SetRaceRunning(bool value) { running = value; }
        public void EndRaceFirst() { ++endedFirst; }
        public void EndRacePlaced(int place, List<GameObject> passed)
        {
            endedPlaced.Add(new KeyValuePair<int, List<GameObject>>(place, new List<GameObject>(passed)));
        }
        public void PlaceRacersAt(Transform gate, Transform piece) { ++placements; }
        public bool IsSpecialRace { get { return special; } }
        public float GetRaceProgress(GameObject racer)
        {
            float value;
            return progress.TryGetValue(racer, out value) ? value : 0f;
        }
        public int DifficultyIndex { get { return difficulty; } }
        public int RaceMode { get { return mode; } }
        public int StageCounter { get { return stage; } set { stage = value; } }
        public int StartCounter { get { return startCounter; } }
        public float[] protection = { 1f, 1f, 1f, 1f, 1f, 1f, 1f };
        public readonly List<GameObject> knockedOut = new List<GameObject>();
        public float ProtectionSeconds(int kind) { return protection[kind]; }
        public bool alternativeCoins;
        public bool AlternativeCoins { get { return alternativeCoins; } }
        public void OnRacerKnockedOut(GameObject racer) { knockedOut.Add(racer); }
    }

    // The asset loader: racers by index, one prefab for every name.
    public sealed class TestAssetLoader : IAssetSetLoader
    {
        public readonly List<GameObject> racers = new List<GameObject>();
        public GameObject prefab;
        public int prepared;
        public int modelLoads;
        public string loadedLevel = "level";

        public GameObject GetRacer(int index) { return index < racers.Count ? racers[index] : null; }
        public void PrepareAssets() { ++prepared; }
        public GameObject GetRacerPrefab(string name) { return prefab; }
        public void LoadRacerModel(GameObject racer, RacerLoadRequest request, Action<GameObject> done)
        {
            ++modelLoads;
            done(racer);
        }
        public int GetRaceIndex(string itemId) { return 1; }
        public string LoadedLevelName { get { return loadedLevel; } }
    }
}

namespace Game.Tests
{
    // A timed effect that records what the racer asks of it.
    public sealed class TestEffect : MonoBehaviour, IRacerEffect
    {
        public bool running;
        public int activations;
        public int deactivations;

        public bool IsRunning { get { return running; } }
        public GameObject Owner { get; set; }
        public void Activate() { running = true; ++activations; }
        public void Deactivate() { running = false; ++deactivations; }
    }
}
