using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // The sample race's level script. The race is the game's: the track's
    // bundle (the game's RaceTrackBundle beside this, through the tile-set
    // loader) lays the road and gives the racer factory its racers, the
    // session's set-up makes the player's racer and the roster's three
    // computer racers, hands the race over to the run's loader, which waits
    // for the player's intro and opens the countdown, whose go starts it;
    // the racer controllers ride, the player steers with the keys, the
    // computer racers' opponent drivers steer them round what their forward
    // sensors see and set their own speeds, the start gate stages the
    // start, the racers' surface zone trackers carry them up the ramp and
    // off it, the finish line ends the race, the podium ranks the racers and
    // the race camera's director follows the player; the track bundle
    // names and colours the racers as it makes them. This logs what
    // happens (every line starts with "sample-race").
    public class SampleRace : MonoBehaviour
    {
        // The computer racers whose animators were switched on, once each.
        readonly HashSet<string> animatorsSaid = new HashSet<string>();
        public FinishLine finishLine;
        // Below this height over the road the player is down from a ramp.
        public const float RampLandedHeight = 0.05f;
        public string mission = "sample_coins";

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

        public void Start()
        {
            // Reached from the menu's two-player lobby: the other device races too.
            if (MultiplayerState.Mode != MultiplayerMode.None)
                SampleTwoPlayerLog.Listen(this);
            Say("saved coins " + SaveManager.Data.counterA + " at the start");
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
            EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => SayRanking(1));
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => SayRanking(payload.Get<int>(0)));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload =>
            {
                Say("results frame " + Time.frameCount + " coins " + RaceState.coinsCollected + " saved " + SaveManager.Data.counterA);
                SayMission("at the results");
            });
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, payload => Say("podium frame " + Time.frameCount));
            EventBus.AddListener(RacerAnimatorEnabler.AnimatorsEnabled, this, payload =>
            {
                GameObject racer = payload.Get<GameObject>(0);
                if (racer != null && animatorsSaid.Add(racer.name))
                    Say(racer.name + "'s animators switched on frame " + Time.frameCount);
            });
            EventBus.AddListener(RaceTrackBundle.RacersMadeEvent, this, payload =>
                OnRacersMade(payload.Get<GameObject>(0), payload.Get<List<GameObject>>(1)));
            StartCoroutine(StartMissions());
        }

        // The race's mission once the tracker has its table.
        IEnumerator StartMissions()
        {
            while (!AchievementManager.Exists || !PlayerProgressTracker.Instance.IsLoaded)
                yield return null;
            yield return null;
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

        static void Say(string text)
        {
            Debug.Log("sample-race " + text);
        }

        void SayLane(string input)
        {
            if (racers.Count > 0)
                Say(input + " frame " + Time.frameCount + " from lane " + RaceServices.FindFollower(racers[0]).LaneIndex);
        }

        // The ranking the podium stands the racers in: those over the line
        // before the player, the player, then the rest by track progress.
        void SayRanking(int place)
        {
            List<GameObject> ranked = PodiumLogic.Instances[0].BuildRanking(new List<GameObject>(finishLine.passedRacers));
            Say("place " + place + " frame " + Time.frameCount);
            Say("ranking " + string.Join(",", ranked.ConvertAll(r => r != null ? r.name : "none").ToArray()));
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

        // Each racer's driver and lane follower, looked up again only once the
        // one found is gone: the watch runs every fixed step.
        readonly List<OpponentDriver> drivers = new List<OpponentDriver>();
        readonly List<ILaneFollower> followers = new List<ILaneFollower>();
        SurfaceZoneTracker playerTracker;

        OpponentDriver DriverOf(int index)
        {
            while (drivers.Count <= index)
                drivers.Add(null);
            if (drivers[index] == null)
                drivers[index] = racers[index].GetComponent<OpponentDriver>();
            return drivers[index];
        }

        ILaneFollower FollowerOf(int index)
        {
            while (followers.Count <= index)
                followers.Add(null);
            if ((followers[index] as OrvexEngine.Object) == null)
                followers[index] = RaceServices.FindFollower(racers[index]);
            return followers[index];
        }

        // The racers as the track bundle made and named them, the player first.
        void OnRacersMade(GameObject player, List<GameObject> computers)
        {
            racers.Clear();
            drivers.Clear();
            followers.Clear();
            playerTracker = null;
            racers.Add(player);
            racers.AddRange(computers);
            var track = GetComponent<RaceTrackBundle>();
            int[] lanes = track != null ? track.lanes : new int[0];
            Say("racers " + racers.Count + " on lanes " + string.Join(",", System.Array.ConvertAll(lanes, l => l.ToString())));
        }

        public void FixedUpdate()
        {
            if (racers.Count == 0)
                return;
            highest = Mathf.Max(highest, racers[0].transform.position.y);
            WatchRamp();
            for (int i = 1; i < racers.Count && watchingDrivers; ++i)
                WatchDriver(i);
            while (crossingsLogged < finishLine.passedRacers.Count)
                Say("finish " + (crossingsLogged + 1) + " " + finishLine.passedRacers[crossingsLogged++].name + " frame " + Time.frameCount);
        }

        // What a computer racer's driver does: the obstacle its forward
        // sensor reports, and each lane change it steers.
        void WatchDriver(int index)
        {
            GameObject racer = racers[index];
            if (racer == null)
                return;
            OpponentDriver driver = DriverOf(index);
            ILaneFollower follower = FollowerOf(index);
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
            if (playerTracker == null)
                playerTracker = racers[0].GetComponent<SurfaceZoneTracker>();
            SurfaceZoneTracker tracker = playerTracker;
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
    }
}
