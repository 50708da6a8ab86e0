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
}
