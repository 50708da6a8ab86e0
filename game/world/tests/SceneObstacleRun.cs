using OrvexEngine;

namespace Game.Tests
{
    // The race session of the obstacle-lane scene that the headless player
    // runs (scene/): a steady speed, computer racers that always react, and
    // the run's outcome logged: each racer's lane changes with where they
    // happened, and each obstacle hit with the racer it was reported for.
    public sealed class SceneObstacleRun : SceneRaceBase
    {
        public const string LogPrefix = "obstacle-lane ";

        public override void Awake()
        {
            base.Awake();
            OpponentServices.DifficultyChance = () => 100;
            EventBus.AddListener(RaceEvents.LaneChanged, this, payload =>
            {
                GameObject racer = payload.Get<GameObject>(0);
                Debug.Log(LogPrefix + "lane " + racer.name + " " + payload.Get<int>(1) + " z " +
                          racer.transform.position.z.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture));
            });
            EventBus.AddListener(TrackInteractable.ObstacleHitEvent, this, payload =>
                Debug.Log(LogPrefix + "hit " + payload.Get<GameObject>(0).name));
        }

        public GameObject opponent;

        public void Start()
        {
            foreach (GameObject racer in new[] { player, opponent })
            {
                var loadout = racer.GetComponent<RacerLoadout>();
                loadout.maxHealth = 10;
                loadout.health = 10;
            }
        }

        public override void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
            OpponentServices.Clear();
            base.OnDestroy();
        }
    }
}
