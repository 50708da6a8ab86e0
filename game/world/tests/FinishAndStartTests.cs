using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class FinishLineTests : RaceTest
    {
        FinishLine line;
        RacerController player;
        RacerController opponent;

        [SetUp]
        public void Begin()
        {
            line = RaceFixture.Make("finish").AddComponent<FinishLine>();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            RaceFixture.Flow.running = true;
        }

        void Cross(RacerController racer)
        {
            line.Cross(racer.gameObject, racer.name);
        }

        [Test]
        public void APlayerCrossingBeforeAnyOpponentEndsFirstAndALaterOpponentChangesNoResult()
        {
            Cross(player);
            Assert.AreEqual(1, RaceFixture.Flow.endedFirst);
            Assert.IsTrue(line.playerFinished);
            opponent.GetComponent<TestLaneFollower>().speed = 30f;
            Cross(opponent);
            Assert.AreEqual(2, line.finishedCount);
            Assert.IsFalse(line.opponentAhead);
            Assert.AreEqual(0f, opponent.GetComponent<TestLaneFollower>().speed);
            Assert.IsFalse(opponent.GetComponent<TestLaneFollower>().speedLocked);
            Assert.AreEqual(1, RaceFixture.Flow.endedFirst);
            Assert.AreEqual(0, RaceFixture.Flow.endedPlaced.Count);
        }

        // The player's crossing hands the picture to the race camera's rig
        // (its object shown while its animation plays); an opponent's does
        // not, nor does a camera that has not found its rig.
        [Test]
        public void ThePlayersCrossingPlaysTheRaceCamerasFinishCinematic()
        {
            GameObject session = RaceFixture.Make("session");
            CameraDirector.SessionObject = () => session;
            try
            {
                var raceCamera = RaceFixture.Make("race camera").AddComponent<CameraDirector>();
                GameObject rigObject = RaceFixture.Make(CameraDirector.RigChildName);
                rigObject.transform.parent = session.transform;
                var rig = rigObject.AddComponent<CinematicRig>();
                rig.rigAnimator = rigObject.AddComponent<Animator>();
                Frames.Run(1);
                Assert.AreSame(rig, raceCamera.cinematicRig);
                Assert.IsFalse(rigObject.activeSelf);
                Cross(opponent);
                Frames.Run(1);
                Assert.AreEqual(0, FoundationFixture.Logged(3, "CameraDirector: the cinematic plays"));
                Cross(player);
                Assert.IsTrue(rigObject.activeSelf, "the rig shows while its animation plays");
                Assert.AreEqual(1, FoundationFixture.Logged(3, "CameraDirector: the cinematic plays"));
                Object.Destroy(rigObject);
                Frames.Run(3);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "CameraDirector: the cinematic is over"));
            }
            finally
            {
                CameraDirector.SessionObject = () => null;
            }
        }

        [Test]
        public void AfterAnOpponentThePlayerEndsPlacedWithTheRacersAheadAndItself()
        {
            RacerController extra = RaceFixture.MakeRacer(RacerTags.ExtraRacerTag, "extra");
            Cross(opponent);
            Cross(extra);
            Cross(player);
            Assert.AreEqual(0, RaceFixture.Flow.endedFirst);
            Assert.AreEqual(1, RaceFixture.Flow.endedPlaced.Count);
            Assert.AreEqual(3, RaceFixture.Flow.endedPlaced[0].Key);
            CollectionAssert.AreEqual(new[] { opponent.gameObject, extra.gameObject, player.gameObject },
                                      RaceFixture.Flow.endedPlaced[0].Value);
        }

        // The other device's racer crossed first and went with its player
        // before this player's finish: the place counts it, the racers handed
        // on are those still there.
        [Test]
        public void ARacerGoneSinceItsCrossingCountsForThePlaceButIsNotHandedOn()
        {
            Cross(opponent);
            Object.DestroyImmediate(opponent.gameObject);
            Cross(player);
            Assert.AreEqual(1, RaceFixture.Flow.endedPlaced.Count);
            Assert.AreEqual(2, RaceFixture.Flow.endedPlaced[0].Key);
            CollectionAssert.AreEqual(new[] { player.gameObject }, RaceFixture.Flow.endedPlaced[0].Value);
        }

        [Test]
        public void EveryRacerCountsOnceAndTheRaceEndsOnceWhateverArrivesInOneFrame()
        {
            Cross(opponent);
            Cross(opponent);
            Cross(player);
            Cross(player);
            line.EndFirst();
            line.EndPlaced(5);
            Assert.AreEqual(2, line.finishedCount);
            Assert.AreEqual(2, line.passedRacers.Count);
            Assert.AreEqual(1, RaceFixture.Flow.endedPlaced.Count + RaceFixture.Flow.endedFirst);
        }

        [Test]
        public void ARacerWithoutARacerTagIsOnlyListed()
        {
            RacerController rival = RaceFixture.MakeRacer(RacerTags.RivalTag, "rival");
            Cross(rival);
            CollectionAssert.AreEqual(new[] { rival.gameObject }, line.passedRacers);
            Assert.AreEqual(0, line.finishedCount);
            Assert.IsFalse(line.opponentAhead);
            Cross(player);
            Assert.AreEqual(1, RaceFixture.Flow.endedFirst);
        }

        [TestCase(false, "player")]
        [TestCase(true, "Player_Ghost")]
        [TestCase(true, "PREVIEW racer")]
        [TestCase(true, "a dummy")]
        public void CrossingsOutsideARunningRaceOrWithAMarkedNameAreIgnored(bool running, string name)
        {
            RaceFixture.Flow.running = running;
            line.Cross(player.gameObject, name);
            line.Cross(RaceFixture.Make("no controller"), "plain");
            Assert.AreEqual(0, line.passedRacers.Count);
            Assert.AreEqual(0, RaceFixture.Flow.endedFirst);
        }

        [TestCase(8, 0, 1)]
        [TestCase(8, 2, 3)]
        [TestCase(8, 3, 3)]
        [TestCase(1, 0, 0)]
        public void InTheStagedModeEveryPlayerFinishRaisesTheStageUpToThree(int mode, int before, int after)
        {
            RaceFixture.Flow.mode = mode;
            RaceFixture.Flow.stage = before;
            Cross(player);
            Assert.AreEqual(after, RaceFixture.Flow.stage);
        }
    }

    [TestFixture]
    public class StartGateTests : RaceTest
    {
        StartGate gate;
        RacerController player;
        TestAssetLoader loader;

        [SetUp]
        public void Begin()
        {
            gate = RaceFixture.Make("gate").AddComponent<StartGate>();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            loader = new TestAssetLoader();
            RaceServices.Loader = loader;
        }

        static TestLaneFollower FollowerOf(RacerController racer)
        {
            return racer.GetComponent<TestLaneFollower>();
        }

        RacerController AddOpponent(int index)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent" + index);
            loader.racers.Add(racer.gameObject);
            return racer;
        }

        [TestCase(0, false, 1)]
        [TestCase(2, false, 1)]
        [TestCase(1, false, 1)]
        [TestCase(0, true, 0)]
        public void TheNormalStartMovesThePlayerToTheMiddleLane(int lane, bool special, int expected)
        {
            FollowerOf(player).lane = lane;
            RaceFixture.Flow.special = special;
            gate.LineUp();
            Assert.AreEqual(expected, FollowerOf(player).lane);
            Assert.IsTrue(player.inputBlocked);
            Assert.IsTrue(player.Animation.posing);
        }

        [Test]
        public void TheLineUpHoldsTheOpponentsOnThePlayersLaneAndPose()
        {
            RacerController first = AddOpponent(0);
            FollowerOf(player).distance = 40f;
            FollowerOf(player).targetSpeed = 12f;
            player.transform.position = new Vector3(0f, 0f, 30f);
            FollowerOf(first).attaching = true;
            gate.LineUp();
            Assert.AreSame(player.gameObject, gate.lineup[0]);
            Assert.AreSame(first.gameObject, gate.lineup[1]);
            Assert.IsNull(gate.lineup[2]);
            Assert.AreEqual(30f, first.transform.position.z, 1e-5f);
            Assert.AreEqual(4, FollowerOf(first).NodeIndex);
            Assert.AreEqual(12f, FollowerOf(first).targetSpeed);
            Assert.IsFalse(FollowerOf(first).attaching);
            Assert.IsTrue(first.inputBlocked);
            Assert.IsTrue(first.Animation.GetFlag(RiderAnimationDriver.GridSlotFlag + 1));
            Assert.IsTrue(player.Animation.GetFlag(RiderAnimationDriver.GridSlotFlag));
        }

        [Test]
        public void OpponentsSpreadAQuarterSegmentApartOnTheNextLanes()
        {
            FollowerOf(player).lane = 1;
            FollowerOf(player).distance = 31f;
            gate.lineup[0] = player.gameObject;
            var opponents = new List<RacerController>();
            for (int i = 1; i <= 4; ++i)
            {
                opponents.Add(AddOpponent(i));
                gate.lineup[i] = opponents[i - 1].gameObject;
            }
            gate.SpreadOpponents();
            // (lane, node, fraction) of opponents 1 to 4.
            var expected = new[,] { { 2, 3, 0.35f }, { 0, 3, 0.6f }, { 1, 3, 0.85f }, { 2, 4, 0.1f } };
            for (int i = 0; i < 4; ++i)
            {
                TestLaneFollower follower = FollowerOf(opponents[i]);
                Assert.AreEqual((int)expected[i, 0], follower.lane, "lane of opponent " + (i + 1));
                Assert.AreEqual((int)expected[i, 1], follower.NodeIndex, "node of opponent " + (i + 1));
                Assert.AreEqual(expected[i, 2], follower.GetSegmentFraction(), 1e-4f, "fraction of opponent " + (i + 1));
                Assert.AreEqual(1, follower.applied);
            }
            Assert.AreEqual(3, FollowerOf(player).NodeIndex);
        }

        [Test]
        public void ASpreadOfExactlyOneSegmentMovesAWholeNodeToFractionZero()
        {
            FollowerOf(player).distance = 35f;
            gate.lineup[0] = player.gameObject;
            RacerController second = AddOpponent(2);
            gate.lineup[2] = second.gameObject;
            gate.SpreadOpponents();
            Assert.AreEqual(4, FollowerOf(second).NodeIndex);
            Assert.AreEqual(0f, FollowerOf(second).GetSegmentFraction(), 1e-5f);
        }

        [Test]
        public void AnOpponentRemovedDuringTheReleaseIsSkippedQuietly()
        {
            RacerController removed = AddOpponent(0);
            RacerController kept = AddOpponent(1);
            var log = new EventLog(StartGate.RacersReleased);
            gate.Enter(player.gameObject, player.name);
            Frames.Run(3);
            Assert.AreEqual(0, log.Count(StartGate.RacersReleased));
            Object.Destroy(removed.gameObject);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(StartGate.RacersReleased) == 1));
            Frames.Run(2);
            Assert.IsFalse(kept.inputBlocked);
            Assert.IsTrue(kept.Animation.GetFlag(RiderAnimationDriver.StartGoFlag));
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                Assert.IsFalse(LogProbe.LogEntryMessage(i).Contains("Exception"), LogProbe.LogEntryMessage(i));
        }

        [Test]
        public void OnlyThePlayerEnteringWhileNoRaceRunsStartsARace()
        {
            var log = new EventLog(StartGate.RaceStaging, StartGate.RacersReleased, StartGate.ScreenFade);
            RacerController opponent = AddOpponent(0);
            gate.Enter(opponent.gameObject, opponent.name);
            gate.Enter(player.gameObject, "player preview");
            Assert.AreEqual(0, log.Count(StartGate.RaceStaging));

            gate.Enter(player.gameObject, player.name);
            Assert.AreEqual(1, log.Count(StartGate.RaceStaging));
            Frames.Run(1);
            Assert.AreEqual(1, RaceFixture.Flow.placements);
            Assert.IsTrue(RaceFixture.Flow.running);
            Assert.IsTrue(opponent.inputBlocked);
            gate.Enter(player.gameObject, player.name);
            Assert.AreEqual(1, log.Count(StartGate.RaceStaging));

            Assert.IsTrue(Frames.RunUntil(() => log.Count(StartGate.RacersReleased) == 1));
            Frames.Run(3);
            Assert.AreEqual(1, RaceFixture.Session.marks);
            Assert.AreEqual(0.5f, log.Of(StartGate.ScreenFade)[0].Get<float>(0));
            Assert.IsFalse(opponent.inputBlocked);
            Assert.IsFalse(player.inputBlocked);
            Assert.IsTrue(opponent.Animation.GetFlag(RiderAnimationDriver.StartGoFlag));
            Assert.AreEqual(2, FollowerOf(opponent).lane);
        }

        [Test]
        public void TheReleaseWaitsForTheStartSequenceWithTheMainCameraOff()
        {
            var log = new EventLog(StartGate.RacersReleased, CameraDirector.StartSequenceEnded);
            CameraDirector director = RaceFixture.Make("director").AddComponent<CameraDirector>();
            director.startSequenceSeconds = 0.5f;
            GameObject camera = RaceFixture.Make("camera");
            camera.tag = StartGate.MainCameraTag;
            gate.Enter(player.gameObject, player.name);
            Frames.Run(3);
            Assert.IsFalse(camera.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(StartGate.RacersReleased) == 1));
            Assert.AreEqual(CameraDirector.StartSequenceEnded, log.entries[0].Key);
            Assert.IsTrue(camera.activeSelf);
        }

        [TestCase(RacerTags.PlayerTag, 1)]
        [TestCase(RacerTags.OpponentTag, 0)]
        public void ALaunchPadLaunchesOnlyThePlayer(string tag, int launches)
        {
            var log = new EventLog(RaceEvents.BoostLaunchRequest);
            GameObject pad = RaceFixture.Make("pad");
            pad.AddComponent<SphereCollider>();
            BoostLaunchPad launchPad = pad.AddComponent<BoostLaunchPad>();
            launchPad.height = 3f;
            Frames.Run(1);
            RacerController racer = tag == RacerTags.PlayerTag ? player : RaceFixture.MakeRacer(tag, "opponent");
            launchPad.OnTriggerEnter(racer.gameObject.AddComponent<SphereCollider>());
            Assert.AreEqual(launches, log.Count(RaceEvents.BoostLaunchRequest));
            if (launches > 0)
                Assert.AreEqual(3f, log.Of(RaceEvents.BoostLaunchRequest)[0].Get<float>(1));
        }

        [Test]
        public void TheSpecialStartPutsTheFirstOpponentFiveUnitsBehindAndLeavesTheMounts()
        {
            RaceFixture.Flow.special = true;
            RacerController first = AddOpponent(0);
            RacerController second = AddOpponent(1);
            var mount = new GameObject("mount");
            mount.transform.parent = second.transform;
            mount.transform.localPosition = Vector3.one;
            player.transform.position = new Vector3(2f, 0f, 30f);
            FollowerOf(player).distance = 30f;
            gate.LineUp();
            Assert.AreSame(second.gameObject, gate.lineup[2]);
            Assert.AreEqual(new Vector3(2f, 0f, 25f), first.transform.position);
            Assert.AreEqual(30f, FollowerOf(first).distance);
            Assert.AreEqual(new Vector3(2f, 0f, 25f), FollowerOf(first).trackPosition);
            Assert.AreNotEqual(new Vector3(2f, 0f, 25f), second.transform.position);
            Assert.IsTrue(second.inputBlocked);
            Assert.AreEqual(Vector3.one, mount.transform.localPosition);
        }
    }
}
