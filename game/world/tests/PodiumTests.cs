using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PodiumTests : RaceTest
    {
        PodiumLogic podium;
        SelectionController roster;
        RacerController player;
        readonly List<GameObject> others = new List<GameObject>();

        [SetUp]
        public void Begin()
        {
            PodiumLogic.Instances.Clear();
            PodiumLogic.ResetShowing();
            others.Clear();
            roster = RaceFixture.Make("roster").AddComponent<SelectionController>();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            GiveRider(player);
            GameObject stage = RaceFixture.Make("stage");
            stage.SetActive(false);
            GameObject host = RaceFixture.Make("podium");
            host.SetActive(false);
            podium = host.AddComponent<PodiumLogic>();
            podium.stageObjectA = stage;
            host.SetActive(true);
        }

        [TearDown]
        public void End()
        {
            PodiumLogic.ResetShowing();
        }

        // Roster racers "r0".. with the given progress values.
        void MakeRoster(params float[] progress)
        {
            var requests = new List<RacerLoadRequest>();
            for (int i = progress.Length - 1; i >= 0; --i)
            {
                RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "r" + i);
                GiveRider(racer);
                RaceServices.SpareRacers.Add(racer.gameObject);
            }
            for (int i = 0; i < progress.Length; ++i)
                requests.Add(new RacerLoadRequest { itemId = "r" + i, isRacer = true });
            roster.SetupRacers(requests, 0);
            SelectionController.activeCount = progress.Length;
            for (int i = 0; i < progress.Length; ++i)
            {
                GameObject racer = roster.GetRacerAt(i);
                racer.SetActive(false);
                others.Add(racer);
                RaceFixture.Flow.progress[racer] = progress[i];
            }
        }

        static void GiveRider(RacerController racer)
        {
            var rider = new GameObject("rider");
            rider.transform.parent = racer.transform;
            racer.riderAnimator = rider.AddComponent<Animator>();
        }

        void MakeSpots(int count)
        {
            for (int i = 0; i < count; ++i)
                podium.spots.Add(RaceFixture.Make("spot" + i).transform);
        }

        static string Names(List<GameObject> ranking)
        {
            return string.Join(",", ranking.ConvertAll(r => r == null ? "none" : r.name).ToArray());
        }

        // Roster progress, the placed racers (roster indices, -1 the player)
        // and the ranking expected.
        [TestCase(new[] { 5f, 8f }, new int[0], "player,Racer_r1,Racer_r0")]
        [TestCase(new[] { 5f, 8f, 1f }, new[] { 2, 0 }, "Racer_r2,Racer_r0,player,Racer_r1")]
        [TestCase(new[] { 5f, 8f }, new[] { 1, -1 }, "Racer_r1,player,Racer_r0")]
        [TestCase(new[] { float.NaN, 8f, 1f }, new int[0], "player,Racer_r1,Racer_r2,Racer_r0")]
        public void TheRankingListsThePlacedThenThePlayerThenTheRestByProgress(float[] progress, int[] placed,
                                                                             string expected)
        {
            MakeRoster(progress);
            var handed = new List<GameObject>();
            foreach (int index in placed)
                handed.Add(index < 0 ? player.gameObject : others[index]);
            List<GameObject> ranking = podium.BuildRanking(placed.Length == 0 ? null : handed);
            Assert.AreEqual(expected, Names(ranking));
            foreach (GameObject racer in others)
                Assert.IsTrue(racer.activeSelf);
        }

        [TestCase(3, true, 2)]
        [TestCase(2, false, -1)]
        public void ThePlayerBehindTwoPlacedRacersStandsOnTheThirdSpotOrSeesNoPodium(int spots, bool shown, int spot)
        {
            MakeRoster(5f, 8f);
            MakeSpots(spots);
            podium.startDelay = 0.1f;
            podium.holdDuration = 1f;
            Coroutine running = PodiumLogic.StartPodium(new List<GameObject> { others[0], others[1] });
            Assert.AreEqual(shown, running != null);
            if (!shown)
            {
                Assert.IsFalse(PodiumLogic.IsShowing);
                return;
            }
            Frames.Run(10);
            Assert.AreSame(podium.spots[spot], player.RiderObject.transform.parent);
            Assert.IsTrue(player.Animation.GetFlag(RiderAnimationDriver.PodiumFlag + spot));
            Assert.IsFalse(player.GetComponent<TestLaneFollower>().running);
        }

        [Test]
        public void TheWinnerStandsOnSpotZeroAndRacersPastTheSpotsAreHidden()
        {
            MakeRoster(5f, 8f, 3f, 1f, 4f);
            MakeSpots(3);
            RaceFixture.Flow.progress[player.gameObject] = 100f;
            podium.startDelay = 0.1f;
            podium.holdDuration = 1f;
            Assert.IsNotNull(PodiumLogic.StartPodium(null));
            Frames.Run(10);
            Assert.AreSame(podium.spots[0], player.RiderObject.transform.parent);
            Assert.IsTrue(player.Animation.GetFlag(RiderAnimationDriver.PodiumFlag));
            // Ranking: player, r1 (8), r0 (5), r4 (4), r2 (3), r3 (1).
            Assert.IsTrue(others[1].activeSelf);
            Assert.IsTrue(others[0].activeSelf);
            Assert.IsFalse(others[4].activeSelf);
            Assert.IsFalse(others[2].activeSelf);
            Assert.IsFalse(others[3].activeSelf);
        }

        [Test]
        public void ARacerWithoutAControllerOrRemovedDuringTheDelayTakesNoSpot()
        {
            MakeRoster(5f);
            MakeSpots(2);
            GameObject bare = RaceFixture.Make("bare");
            RacerController removed = RaceFixture.MakeRacer(RacerTags.OpponentTag, "removed");
            GiveRider(removed);
            podium.startDelay = 0.1f;
            podium.holdDuration = 1f;
            podium.celebrateIntervalMin = 0.02f;
            podium.celebrateIntervalMax = 0.04f;
            Assert.IsNotNull(PodiumLogic.StartPodium(new List<GameObject> { player.gameObject, bare, removed.gameObject }));
            Object.Destroy(removed.gameObject);
            Frames.Run(10);
            Assert.AreSame(podium.spots[0], player.RiderObject.transform.parent);
            Assert.AreSame(podium.spots[1], others[0].GetComponent<RacerController>().RiderObject.transform.parent,
                "the roster racer takes the second spot");
            Assert.IsTrue(bare.activeSelf);
            Object.Destroy(player.gameObject);
            Frames.Run(60);
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "cheers for a removed racer end quietly");
        }

        [Test]
        public void ACheerTimerThatReachesExactlyZeroCheers()
        {
            MakeSpots(1);
            podium.startDelay = 0.1f;
            podium.holdDuration = 1f;
            // The first frame steps the celebration twice (once after the
            // start delay, once at its end): 0.04 to exactly 0.
            podium.celebrateIntervalMin = 0.04f;
            podium.celebrateIntervalMax = 0.04f;
            Assert.IsNotNull(PodiumLogic.StartPodium(null));
            Assert.IsTrue(Frames.RunUntil(() => player.RiderObject.transform.parent == podium.spots[0], 20));
            Assert.IsTrue(player.Animation.GetFlag(RiderAnimationDriver.CelebrateFlag));
            Assert.AreEqual(0.04f, podium.celebrateCountdown, 1e-6f, "a new interval is drawn");
        }

        [Test]
        public void IsShowingCoversTheStartDelayButNotTheClosingQuarterSecond()
        {
            MakeSpots(1);
            podium.holdDuration = 0.2f;
            var log = new EventLog(PodiumLogic.PodiumStarted);
            Assert.IsNotNull(PodiumLogic.StartPodium(null));
            Assert.IsTrue(PodiumLogic.IsShowing);
            Frames.Run(140);
            Assert.IsTrue(PodiumLogic.IsShowing);
            Assert.AreEqual(0, log.Count(PodiumLogic.PodiumStarted));
            Assert.IsFalse(podium.stageObjectA.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(PodiumLogic.PodiumStarted) == 1, 30));
            Assert.IsTrue(podium.stageObjectA.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => !PodiumLogic.IsShowing, 30));
            Assert.IsTrue(podium.stageObjectA.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => !podium.stageObjectA.activeSelf, 20));
        }

        [Test]
        public void WithoutAPodiumNothingIsShown()
        {
            PodiumLogic.Instances.Clear();
            Assert.IsNull(PodiumLogic.StartPodium(null));
            Assert.IsFalse(PodiumLogic.HasInstance);
        }
    }
}
