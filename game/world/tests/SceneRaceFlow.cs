using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The race session, asset loader and race run of the race-flow scene that
    // the headless player runs (scene/): two opponents made by the roster, the
    // racers stopped at the gate until the release, the race ends handed to
    // the podium, progress measured along the track. Logs the race's steps.
    public sealed class SceneRaceFlow : SceneRaceBase, IRaceFlow
    {
        public GameObject podium;
        bool running;
        int stage;

        public override void Awake()
        {
            base.Awake();
            RaceServices.Flow = this;
            RaceServices.PodiumShown = () => PodiumLogic.IsShowing;
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            PodiumLogic podiumLogic = podium.GetComponent<PodiumLogic>();
            for (int i = 0; i < podium.transform.childCount; ++i)
            {
                Transform child = podium.transform.GetChild(i);
                if (child.name.StartsWith("Spot"))
                    podiumLogic.spots.Add(child);
            }
            podiumLogic.spots.Sort((a, b) => string.CompareOrdinal(a.name, b.name));
            foreach (string name in new[] { StartGate.RaceStaging, StartGate.RacersReleased })
            {
                string logged = name;
                EventBus.AddListener(name, this, p => Debug.Log("race-flow " + logged + " frame " + Time.frameCount));
            }
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, p => StartCoroutine(LogPodium()));
        }

        public void Start()
        {
            MakeOpponents(new[] { "first", "second" }, new[] { 0, 2 });
        }

        public override void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
            base.OnDestroy();
        }

        IEnumerable<GameObject> Racers()
        {
            yield return player;
            SelectionController roster = SelectionController.Instance;
            for (int i = 0; roster != null && i < roster.RacerCount; ++i)
                yield return roster.GetRacerAt(i);
        }

        // The riders stand on their spots once the podium's frame is over.
        System.Collections.IEnumerator LogPodium()
        {
            yield return null;
            PodiumLogic podiumLogic = podium.GetComponent<PodiumLogic>();
            for (int spot = 0; spot < podiumLogic.spots.Count; ++spot)
                foreach (GameObject racer in Racers())
                {
                    RacerController controller = racer != null ? racer.GetComponent<RacerController>() : null;
                    if (controller != null && controller.RiderObject != null &&
                        controller.RiderObject.transform.parent == podiumLogic.spots[spot])
                        Debug.Log("race-flow spot " + spot + " " + racer.name);
                }
        }

        public override void MarkStartTime() { Debug.Log("race-flow start time frame " + Time.frameCount); }

        // The race run.
        public bool RaceRunning { get { return running; } }
        public void SetRaceRunning(bool value) { running = value; }

        public void EndRaceFirst()
        {
            running = false;
            Debug.Log("race-flow finish first Player");
            PodiumLogic.StartPodium(null);
        }

        public void EndRacePlaced(int place, List<GameObject> passed)
        {
            running = false;
            Debug.Log("race-flow finish placed " + place + " " +
                      string.Join(",", passed.ConvertAll(racer => racer.name).ToArray()));
            PodiumLogic.StartPodium(passed);
        }

        // The racers wait at the gate until they are released.
        public void PlaceRacersAt(Transform gate, Transform piece)
        {
            foreach (GameObject racer in Racers())
            {
                var follower = RaceServices.FindFollower(racer) as ILanePlacement;
                if (follower != null)
                    follower.SetRunning(false);
            }
        }

        public bool IsSpecialRace { get { return false; } }
        public float GetRaceProgress(GameObject racer) { return racer.transform.position.z; }
        public int DifficultyIndex { get { return 0; } }
        public int RaceMode { get { return 0; } }
        public int StageCounter { get { return stage; } set { stage = value; } }
        public int StartCounter { get { return running ? 1 : 0; } }
        public float ProtectionSeconds(int kind) { return 1f; }
        public bool AlternativeCoins { get { return false; } }
        public void OnRacerKnockedOut(GameObject racer) { }
    }
}
