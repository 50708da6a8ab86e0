using System;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The race session and asset loader of the scenes that the headless
    // player runs: a steady speed, and opponents made by the roster from the
    // scene's inactive opponent template.
    public abstract class SceneRaceBase : MonoBehaviour, IRaceSessionService, IAssetSetLoader
    {
        public float speed = 5f;
        public GameObject opponentTemplate;
        public GameObject player;

        public virtual void Awake()
        {
            RaceServices.Session = this;
            RaceServices.Loader = this;
            GameConfig.AddIfAbsent(RaceEvents.FlightDistanceStepKey, "1");
            GameConfig.AddIfAbsent(RaceEvents.PowerupSpeedBonusKey, "25");
        }

        // One opponent per item id, in the given lanes, switched on.
        protected static void MakeOpponents(string[] itemIds, int[] lanes)
        {
            var requests = new List<RacerLoadRequest>();
            foreach (string itemId in itemIds)
                requests.Add(new RacerLoadRequest { itemId = itemId, isRacer = true });
            SelectionController roster = SelectionController.Instance;
            roster.SetupRacers(requests, 0);
            for (int i = 0; i < roster.RacerCount; ++i)
            {
                GameObject racer = roster.GetRacerAt(i);
                racer.GetComponent<TestLaneFollower>().lane = lanes[i];
                racer.SetActive(true);
            }
        }

        public virtual void OnDestroy()
        {
            RaceServices.Clear();
        }

        public bool IsPaused { get { return false; } }
        public bool InputOff { get { return false; } }
        public GameObject PlayerObject { get { return player; } }
        public float GetTutorialOrTableValue() { return speed; }
        public float TopSpeed { get { return 100f; } }
        public bool SpeedBonusEnabled { get { return false; } }
        public float FirstTableValue { get { return speed; } }
        public float LastTableValue { get { return speed; } }
        public float StartClearanceDistance { get { return 0f; } }
        public void IncrementBoostCounter() { }
        public bool IsCleanupDue() { return false; }
        public virtual void MarkStartTime() { }
        public void SetRacer(int index, GameObject racer) { }
        public IList<Transform> OtherPlayers { get { return new Transform[0]; } }

        public GameObject GetRacer(int index)
        {
            return SelectionController.Exists ? SelectionController.Instance.GetRacerAt(index) : null;
        }

        public void PrepareAssets() { }
        public GameObject GetRacerPrefab(string name) { return opponentTemplate; }
        public void LoadRacerModel(GameObject racer, RacerLoadRequest request, Action<GameObject> done) { done(racer); }
        public int GetRaceIndex(string itemId) { return 0; }
        public string LoadedLevelName { get { return "race"; } }
    }

    // The race scene (scene/): two opponents in lanes 1 and 2.
    public sealed class SceneRaceSession : SceneRaceBase
    {
        public void Start()
        {
            MakeOpponents(new[] { "left", "right" }, new[] { 1, 2 });
        }
    }

    // The racer's tuning as a racer prefab would carry it: an arched jump.
    public sealed class SceneRacerTuning : MonoBehaviour
    {
        public void Awake()
        {
            RacerController racer = GetComponent<RacerController>();
            var arch = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(0.5f, 1f), new Keyframe(1f, 0f));
            racer.jumpCurve = arch;
            racer.launchCurve = arch;
            racer.boostLaunchCurve = arch;
            racer.duckCurve = new AnimationCurve(new Keyframe(0f, 1f), new Keyframe(0.5f, 0f), new Keyframe(1f, 1f));
            racer.jumpHeight = 1f;
            racer.jumpDuration = 0.5f;
            racer.duckDepth = 0.5f;
            racer.duckDuration = 0.5f;
            racer.launchDuration = 0.5f;
            racer.boostLaunchDuration = 0.5f;
        }
    }

    // Logs the racer's lane and height every frame for the scene's check.
    public sealed class SceneHeightRecorder : MonoBehaviour
    {
        public void LateUpdate()
        {
            ILaneFollower follower = RaceServices.FindFollower(gameObject);
            Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "race-scene frame {0} lane {1} height {2:0.000}", Time.frameCount,
                                    follower != null ? follower.LaneIndex : -1, transform.position.y));
        }
    }
}

namespace Game.Tests
{
    // Plays what the rest of a race would do to the player's steering on
    // fixed frames: input switched off (frames 70 to 80), input blocked
    // (90 to 100), the podium shown (105 to 115); and opens the tap window
    // on frames 52 and 60.
    public sealed class SceneSteeringSchedule : MonoBehaviour
    {
        static readonly int[] TapFrames = { 52, 60 };
        public GameObject player;
        bool podium;

        public void Awake()
        {
            RaceServices.PodiumShown = () => podium;
        }

        public void Update()
        {
            int frame = Time.frameCount;
            if (frame == 70 || frame == 80)
                EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, player, frame == 80);
            if (frame == 90 || frame == 100)
                player.GetComponent<RacerController>().inputBlocked = frame == 90;
            podium = frame >= 105 && frame < 115;
            if (System.Array.IndexOf(TapFrames, frame) >= 0)
                player.GetComponent<TouchSteeringInput>().StartCoroutine("WaitForFirstTouch");
        }
    }

    // Logs every steering event for the scene's check.
    public sealed class SceneEventLogger : MonoBehaviour
    {
        static readonly string[] Names =
        {
            RaceEvents.InputLeft, RaceEvents.InputRight, RaceEvents.InputUp, RaceEvents.InputDown,
            EventDrivenBehaviour.InputActionEvent,
        };

        public void Awake()
        {
            foreach (string name in Names)
            {
                string logged = name;
                EventBus.AddListener(name, this, payload => Debug.Log("race-scene event " + logged + " frame " + Time.frameCount));
            }
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
