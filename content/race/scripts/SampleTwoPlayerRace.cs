using System.Collections;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // The sample race between two devices. The race is the game's; this only
    // places the game's network pieces the level needs: the agreed seed for
    // the road, the player's racer as the owned network object and the other
    // device's racer through the race session's peer racer, on its own lane,
    // mirroring the calls the other device's racer sends. Each device reports
    // its player's finish time to the other, so both list the two players in
    // one order; a peer that leaves takes its racer with it and the race goes
    // on. Every line it logs starts with "sample-race two players".
    public sealed class SampleTwoPlayerRace : MonoBehaviour
    {
        // The race session's message the finish times travel as (number 7 of
        // the session's shared list): [int player number, float seconds].
        public const string FinishTimeEvent = "mp_position";
        const int ReliableOrdered = 67;
        const int ObserverIdBase = 1000;
        const int LaunchDelayFrames = 30;
        // The riders' podium states: the first place's and the others'.
        const string PodiumWinnerState = "Winner";
        const string PodiumPlaceState = "Rest";

        // The other player's racer rides beside the player, on its own lane,
        // at the pace the other device's states give: it closes on the
        // distance its player has ridden there at this rate per second.
        public int peerLane = 2;
        public float peerSpeed = 20f;
        public float catchUpRate = 2f;
        // Seconds the podium waits for the other player's finish time before
        // it ranks that player last of the two.
        public float peerFinishWait = 30f;

        GameObject peerRacer;
        NetObserver ownObserver;
        bool peerGone;
        // Seconds since the gate released the racers; below 0 before.
        float raceTime = -1f;
        float ownTime = -1f;
        float peerTime = -1f;
        bool rankingSaid;
        bool podiumHeld;
        int podiumStartFrame = -1;
        int peerLaneSeen = -1;

        static int LocalNumber
        {
            get { return MultiplayerState.LocalPlayerIndex + 1; }
        }

        static int PeerNumber
        {
            get { return 3 - LocalNumber; }
        }

        static void Say(string text)
        {
            Debug.Log("sample-race two players " + text);
        }

        public void Awake()
        {
            int seed = BluetoothRaceLink.RaceSeed;
            Say("player " + LocalNumber + " of 2, seed " + seed);
            var spawner = GetComponent<SegmentSpawner>();
            if (spawner != null && seed >= 0)
                spawner.SetSeed(seed);
            // The lobby held the session's messages back while the level loaded.
            Bluetooth.ProcessGameMessages = true;
            // The race is launched a second on, on a frame whose clock is a
            // whole number of physics steps, so that however many frames
            // the players took to meet, the race rides the same steps.
            var level = GetComponent<SampleRace>();
            if (level != null)
                level.launchFrameInGame = (Time.frameCount + LaunchDelayFrames + 2) / 3 * 3;
        }

        public void Start()
        {
            EventBus.AddListener(BluetoothRaceLink.PeerLostEvent, this, payload => OnPeerLost());
            EventBus.AddListener(FinishTimeEvent, this, OnPeerFinished);
            EventBus.AddListener(StartGate.RaceStaging, this, payload => OnStaging());
            EventBus.AddListener(StartGate.RacersReleased, this, payload => OnReleased());
            EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => OnOwnFinish());
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => OnOwnFinish());
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, payload => podiumStartFrame = Time.frameCount);
            StartCoroutine(PlaceRacers());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        // Once the level has made the player's racer: it becomes this device's
        // network object, and the other device's racer joins the race.
        IEnumerator PlaceRacers()
        {
            var spawner = GetComponent<SegmentSpawner>();
            while (RaceSession.PlayerObject == null || spawner.spawned.Count == 0 || RacerSpawnServices.RacerPrefab == null)
                yield return null;
            GameObject player = RaceSession.PlayerObject;
            NetObserver own = player.GetComponent<NetObserver>() ?? player.AddComponent<NetObserver>();
            own.SetIsLocal(true);
            // The observer registers its id with the transport as it starts.
            own.firstId = LocalNumber * ObserverIdBase + 1;
            own.BindTransport();
            ownObserver = own;
            if (peerGone)
                yield break;
            GameObject prefab = RacerSpawnServices.RacerPrefab(false);
            RaceSession.LoadPeerRacer = () => prefab;
            EventBus.Broadcast(RaceSession.PeerRacerEvent, PeerName);
            peerRacer = GameObject.Find(RaceSession.PeerRacerPrefix + PeerName);
            if (peerRacer == null)
                yield break;
            // Its rider and mount load through its ready flag as the session
            // asked; its state comes from the other device, not its observer.
            NetObserver mirror = peerRacer.GetComponent<NetObserver>() ?? peerRacer.AddComponent<NetObserver>();
            // Its lane follower places it; the states set its pace.
            mirror.ReceivesState = false;
            mirror.keepOnRemoteDestroy = false;
            mirror.SetIsLocal(false);
            mirror.firstId = PeerNumber * ObserverIdBase + 1;
            mirror.BindTransport();
            var follower = peerRacer.GetComponent<SplineFollower>();
            follower.spline = spawner.spawned[0].GetComponent<SplineGroup>().GetSpline(peerLane);
            follower.baseSpeed = peerSpeed;
            // It waits at the grid until the gate releases the racers.
            follower.SetFollowing(false);
            Say("racer of " + PeerName + " spawned as " + peerRacer.name + " on lane " + peerLane);
        }

        public void Update()
        {
            if (raceTime >= 0f)
                raceTime += Time.deltaTime;
            PacePeerRacer();
            // The other device's lane changes reach its racer here as its calls.
            ILaneFollower follower = peerRacer != null ? RaceServices.FindFollower(peerRacer) : null;
            if (follower == null)
                return;
            if (peerLaneSeen >= 0 && follower.LaneIndex != peerLaneSeen)
                Say(peerRacer.name + " lane " + peerLaneSeen + " to " + follower.LaneIndex + " frame " + Time.frameCount);
            peerLaneSeen = follower.LaneIndex;
        }

        // This device's racer tells the other device where it is.
        public void LateUpdate()
        {
            if (ownObserver == null || raceTime < 0f)
                return;
            ownObserver.ReportMovement();
            ownObserver.RecordPosition();
        }

        void PacePeerRacer()
        {
            if (peerRacer == null || raceTime < 0f || ownTime >= 0f || Bluetooth.Core.LastStatePosition == Vector3.zero)
                return;
            float behind = Bluetooth.Core.LastStatePosition.z - peerRacer.transform.position.z;
            float pace = Mathf.Max(0f, Bluetooth.Core.LastStateVelocity.z + catchUpRate * behind);
            peerRacer.GetComponent<SplineFollower>().ResetSpeed(pace, true);
        }

        // The other player's racer lines up level with the player, on its own
        // lane, and rides off when the gate releases the racers.
        void OnStaging()
        {
            if (peerRacer == null || RaceSession.PlayerObject == null)
                return;
            var player = RaceServices.FindFollower(RaceSession.PlayerObject) as ILanePlacement;
            var placement = (ILanePlacement)peerRacer.GetComponent<SplineFollower>();
            if (player == null)
                return;
            placement.PlaceOnLane(peerLane, player.NodeIndex, 0, player.GetSegmentFraction());
            placement.ApplySpeed();
        }

        void OnReleased()
        {
            raceTime = 0f;
            Say("released frame " + Time.frameCount);
            if (peerRacer == null)
                return;
            var follower = peerRacer.GetComponent<SplineFollower>();
            follower.SetFollowing(true);
            follower.ResetSpeed(peerSpeed, true);
        }

        static string PeerName
        {
            get { return "Player" + PeerNumber; }
        }

        void OnOwnFinish()
        {
            if (ownTime >= 0f)
                return;
            ownTime = Mathf.Max(raceTime, 0f);
            // This device's race is over: the other player's racer stays
            // where it was seen last.
            if (peerRacer != null)
                peerRacer.GetComponent<SplineFollower>().SetFollowing(false);
            Say("Player" + LocalNumber + " finished in " + Seconds(ownTime));
            if (!peerGone)
                Bluetooth.SendRemoteEvent(FinishTimeEvent, false, ReliableOrdered, LocalNumber, ownTime);
            SayRanking();
            if (!podiumHeld)
            {
                podiumHeld = true;
                StartCoroutine(ShowAgreedPodium());
            }
        }

        // The race end has just asked the podium to rank what this device
        // saw cross the line; the two players are ranked by their finish
        // times instead, so that both devices stand the same riders on the
        // same spots. The podium keeps showing meanwhile: no input reaches
        // the finished racer.
        IEnumerator ShowAgreedPodium()
        {
            yield return null;
            // The race is over here once this device's player is through,
            // however the racers this device saw placed: both devices end
            // it alike.
            if (RaceServices.Flow != null)
                RaceServices.Flow.SetRaceRunning(false);
            if (PodiumLogic.Instances.Count == 0)
                yield break;
            PodiumLogic podium = PodiumLogic.Instances[0];
            podium.StopAllCoroutines();
            float waited = 0f;
            while (peerTime < 0f && !peerGone && waited < peerFinishWait)
            {
                waited += Time.deltaTime;
                yield return null;
            }
            if (peerTime < 0f && !peerGone)
                Say(PeerName + " sent no finish time in " + Seconds(peerFinishWait) + " seconds; it ranks second");
            GameObject own = RaceSession.PlayerObject;
            var placed = new System.Collections.Generic.List<GameObject>();
            bool peerFirst = peerRacer != null && peerTime >= 0f &&
                             (peerTime < ownTime || (peerTime == ownTime && PeerNumber == 1));
            if (peerFirst)
                placed.Add(peerRacer);
            if (own != null)
                placed.Add(own);
            if (peerRacer != null && !peerFirst)
                placed.Add(peerRacer);
            Say("podium ranks " + (peerFirst ? PeerName + ", Player" + LocalNumber : "Player" + LocalNumber + (peerRacer != null ? ", " + PeerName : "")));
            var ranking = podium.BuildRanking(placed);
            podium.StartCoroutine(podium.ShowPodium(ranking));
            while (podiumStartFrame < 0 || Time.frameCount <= podiumStartFrame)
                yield return null;
            // The riders stood on their spots as the podium showed. A player's
            // own rider comes from its finish cheer, the other's from its last
            // seen stride, the computer racers' from wherever this device's
            // race left them: all start their pose for the place on the frame
            // after the podium showed, so both devices show the same podium.
            int place = 0;
            foreach (GameObject racer in ranking)
            {
                if (racer == null || place >= podium.spots.Count)
                    continue;
                RacerController controller = racer.GetComponent<RacerController>();
                if (controller == null)
                    continue;
                Animator pose = controller.RiderObject != null ? controller.RiderObject.GetComponentInChildren<Animator>() : null;
                if (pose != null)
                    pose.Play(place == 0 ? PodiumWinnerState : PodiumPlaceState, 0, 0f);
                ++place;
            }
        }

        void OnPeerFinished(EventPayload payload)
        {
            if (payload.Count != 2 || !payload.Is<int>(0) || !payload.Is<float>(1) || payload.Get<int>(0) != PeerNumber)
            {
                Debug.LogWarning("sample-race two players: dropped a finish report of the wrong shape");
                return;
            }
            float seconds = payload.Get<float>(1);
            if (float.IsNaN(seconds) || float.IsInfinity(seconds) || seconds < 0f)
            {
                Debug.LogWarning("sample-race two players: dropped a finish report of no time");
                return;
            }
            // The first report holds; the ranking may already stand on it.
            if (peerTime >= 0f)
                return;
            peerTime = seconds;
            Say(PeerName + " finished in " + Seconds(peerTime));
            SayRanking();
        }

        void OnPeerLost()
        {
            if (peerGone)
                return;
            peerGone = true;
            Say(PeerName + " is gone; its racer leaves the race");
            if (peerRacer != null)
                Destroy(peerRacer);
            peerRacer = null;
            SayRanking();
        }

        // The two players by finish time (the first player first on a tie);
        // one that left is named as gone.
        void SayRanking()
        {
            if (rankingSaid || ownTime < 0f || (peerTime < 0f && !peerGone))
                return;
            rankingSaid = true;
            float[] times = new float[3];
            times[LocalNumber] = ownTime;
            times[PeerNumber] = peerTime;
            if (peerTime < 0f)
            {
                Say("ranking Player" + LocalNumber + " " + Seconds(ownTime) + ", " + PeerName + " gone");
                return;
            }
            int first = times[2] < times[1] ? 2 : 1;
            int second = 3 - first;
            Say("ranking Player" + first + " " + Seconds(times[first]) + ", Player" + second + " " + Seconds(times[second]));
        }

        static string Seconds(float value)
        {
            return value.ToString("0.00", CultureInfo.InvariantCulture);
        }
    }
}
