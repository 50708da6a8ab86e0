using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RacerActionTests : RaceTest
    {
        RacerController racer;
        TestLaneFollower follower;

        [SetUp]
        public void Begin()
        {
            Frames.Run(1);
            racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            follower = racer.GetComponent<TestLaneFollower>();
        }

        [Test]
        public void MovingLeftFromTheLeftLaneChangesNothing()
        {
            follower.lane = 0;
            var log = new EventLog(RaceEvents.LaneChanged);
            racer.MoveLeft();
            Assert.AreEqual(0, follower.lane);
            Assert.AreEqual(1, RaceState.currentLane);
            Assert.AreEqual(string.Empty, RaceState.lastActionName);
            Assert.AreEqual(0, log.Count(RaceEvents.LaneChanged));
        }

        [Test]
        public void ALaneChangeWritesTheRaceStateAndAnnouncesTheNewLane()
        {
            var log = new EventLog(RaceEvents.LaneChanged);
            racer.MoveLeft();
            Assert.AreEqual(0, follower.lane);
            Assert.AreEqual(0, RaceState.currentLane);
            Assert.AreEqual(RaceEvents.LeftAction, RaceState.lastActionName);
            Assert.AreEqual(0, log.Of(RaceEvents.LaneChanged)[0].Get<int>(1));
            racer.MoveRight();
            racer.MoveRight();
            Assert.AreEqual(2, follower.lane);
            Assert.AreEqual(RaceEvents.RightAction, RaceState.lastActionName);
        }

        [Test]
        public void APausedRaceOrALockedRacerRefusesLaneChanges()
        {
            RaceFixture.Session.paused = true;
            racer.MoveLeft();
            RaceFixture.Session.paused = false;
            EventBus.Broadcast(EventDrivenBehaviour.ActionsLockedEvent);
            racer.MoveLeft();
            Assert.AreEqual(1, follower.lane);
            EventBus.Broadcast(EventDrivenBehaviour.ActionsUnlockedEvent);
            racer.MoveLeft();
            Assert.AreEqual(0, follower.lane);
        }

        [TestCase(RaceEvents.InputLeft, true)]
        [TestCase(RaceEvents.InputRight, true)]
        [TestCase(RaceEvents.InputUp, false)]
        [TestCase(RaceEvents.InputDown, false)]
        public void ATutorialWaitingForEitherSideAdmitsOnlyLaneChanges(string input, bool admitted)
        {
            Tutorial.Active = true;
            Tutorial.AwaitedCode = Tutorial.CodeEitherSide;
            EventBus.Broadcast(input, racer.gameObject);
            bool acted = follower.lane != 1 || racer.jumping || racer.ducking;
            Assert.AreEqual(admitted, acted);
        }

        [Test]
        public void SteeringEventsForAnotherRacerAreIgnored()
        {
            GameObject other = RaceFixture.Make("other");
            EventBus.Broadcast(RaceEvents.InputLeft, other);
            EventBus.Broadcast(RaceEvents.InputUp, other);
            Assert.AreEqual(1, follower.lane);
            Assert.IsFalse(racer.jumping);
        }

        [Test]
        public void JumpWhileJumpingDoesNothingAndJumpWhileDuckingKeepsTheOffsetAsImpulse()
        {
            racer.jumping = true;
            racer.airOffset = 0.7f;
            racer.Jump();
            Assert.AreEqual(0f, racer.impulse);

            racer.jumping = false;
            racer.ducking = true;
            racer.airOffset = -0.4f;
            var log = new EventLog(EffectRequest.RequestedEvent, RaceEvents.JumpStarted);
            racer.Jump();
            Assert.AreEqual(-0.4f, racer.impulse);
            Assert.IsTrue(racer.jumping);
            Assert.IsFalse(racer.ducking);
            Assert.AreEqual(EffectRequest.AirPhaseKind, log.Of(EffectRequest.RequestedEvent)[0].Get<EffectRequest>(0).kind);
            Assert.AreEqual(1, log.Count(RaceEvents.JumpStarted));
        }

        [TestCase(1.6f, false, 4f)]
        [TestCase(1.5f, false, 2f)]
        [TestCase(0f, true, 4f)]
        [TestCase(0f, false, 2f)]
        public void AJumpHighAboveTheLaneOrOverASurfaceIsTwiceAsHigh(float rideHeight, bool surface, float expected)
        {
            racer.rideHeight = rideHeight;
            if (surface)
                racer.ZoneTracker.surfaces.Add(RaceFixture.Make("zone").AddComponent<SurfaceZone>());
            racer.Jump();
            Assert.AreEqual(expected, racer.airHeight);
        }

        [Test]
        public void ADuckReplacesAJumpAndCarriesItsOffset()
        {
            racer.Jump();
            racer.airOffset = 1.2f;
            racer.Duck();
            Assert.IsTrue(racer.ducking);
            Assert.IsFalse(racer.jumping);
            Assert.AreEqual(1.2f, racer.impulse);
            Assert.AreSame(racer.duckCurve, racer.airCurve);
        }

        [Test]
        public void ABounceIsALaunchOfFive()
        {
            racer.Bounce();
            Assert.IsTrue(racer.launchActive);
            Assert.IsTrue(racer.jumping);
            Assert.AreEqual(RacerController.BounceHeight, racer.airHeight);
            Assert.AreEqual(5.0f, racer.airHeight);
            Assert.AreSame(racer.launchCurve, racer.airCurve);
            Assert.AreEqual(racer.launchDuration, racer.airDuration);
        }

        [Test]
        public void ALaunchEventForAnotherRacerOrDuringABoostLaunchIsIgnored()
        {
            GameObject other = RaceFixture.Make("other");
            EventBus.Broadcast(RaceEvents.LaunchRacer, other, 3f);
            Assert.IsFalse(racer.jumping);
            racer.boostLaunchActive = true;
            EventBus.Broadcast(RaceEvents.LaunchRacer, racer.gameObject, 3f);
            Assert.IsFalse(racer.jumping);
            racer.boostLaunchActive = false;
            EventBus.Broadcast(RaceEvents.LaunchRacer, racer.gameObject, 3f);
            Assert.IsTrue(racer.launchActive);
            Assert.AreEqual(3f, racer.airHeight);
        }

        [Test]
        public void ALaunchRequestBecomesTheRacersLaunch()
        {
            EventBus.Broadcast(RaceEvents.LaunchRequest, racer.gameObject, 2.5f);
            Assert.IsTrue(racer.launchActive);
            Assert.AreEqual(2.5f, racer.airHeight);
        }

        [Test]
        public void ABoostRaisesTheSpeedAndEndsWithItsEvents()
        {
            var log = new EventLog(RaceEvents.BoostStarted, RaceEvents.BoostFinished, RaceEvents.BoostEnded);
            racer.StartBoost();
            Assert.IsTrue(racer.boosting);
            Assert.AreEqual(1, RaceFixture.Session.boostCount);
            Frames.Run(1);
            Assert.Greater(racer.GetComponent<TestLaneFollower>().speed, RaceFixture.Session.speed);
            Assert.IsTrue(Frames.RunUntil(() => !racer.boosting, 200));
            Assert.AreEqual(1, log.Count(RaceEvents.BoostStarted));
            Assert.AreEqual(1, log.Count(RaceEvents.BoostFinished));
            Assert.AreEqual(1, log.Count(RaceEvents.BoostEnded));
        }

        [Test]
        public void ABoostBegunWithTheAuraOnLeavesItOnAndSendsNoFinish()
        {
            var log = new EventLog(RaceEvents.BoostFinished);
            racer.auraActive = true;
            racer.StartBoost();
            Assert.IsTrue(Frames.RunUntil(() => !racer.boosting, 200));
            Assert.IsTrue(racer.auraActive);
            Assert.AreEqual(0, log.Count(RaceEvents.BoostFinished));
        }

        [TestCase(RacerTags.PlayerTag, 2.0f, 1)]
        [TestCase(RacerTags.PlayerTag, 1.0f, 1)]
        [TestCase(RacerTags.PlayerTag, 3.0f, 0)]
        [TestCase(RacerTags.OpponentTag, 2.0f, 0)]
        public void AShortBoostLaunchWarnsOfItsEndInItsFirstFrame(string tag, float duration, int warnings)
        {
            RacerController launched = tag == RacerTags.PlayerTag ? racer : RaceFixture.MakeRacer(tag, "launched");
            launched.boostLaunchDuration = duration;
            var log = new EventLog(RaceEvents.BoostEnding);
            EventBus.Broadcast(RaceEvents.BoostLaunchRacer, launched.gameObject, 1f);
            Assert.AreEqual(warnings, log.Count(RaceEvents.BoostEnding));
        }

        [Test]
        public void ABoostOfTwoSecondsWarnsAtOnceAndEveryBoostEndsInProtection()
        {
            racer.boostDuration = 2.0f;
            var log = new EventLog(RaceEvents.BoostEnding);
            racer.StartBoost();
            Assert.AreEqual(1, log.Count(RaceEvents.BoostEnding));
            Assert.IsTrue(Frames.RunUntil(() => !racer.boosting, 400));
            Assert.IsTrue(racer.HasActiveInvulnerability());
        }

        [Test]
        public void ABoostEndingDuringALaunchBoostLeavesTheEndEventsButStillProtects()
        {
            var log = new EventLog(RaceEvents.BoostFinished, RaceEvents.BoostEnded);
            RaceFixture.Flow.protection[RacerController.AuraProtection] = 5f;
            racer.auraActive = true;
            racer.StartBoost();
            Assert.IsTrue(Frames.RunUntil(() => !racer.boosting, 200));
            Assert.AreEqual(0, log.Count(RaceEvents.BoostFinished) + log.Count(RaceEvents.BoostEnded));
            Assert.IsTrue(racer.HasActiveInvulnerability());
        }

        [Test]
        public void ARacerDestroyedMidBoostEndsItsBoostQuietly()
        {
            racer.StartBoost();
            Frames.Run(2);
            Object.Destroy(racer.gameObject);
            Assert.DoesNotThrow(() => Frames.Run(120));
        }

        [Test]
        public void AComputerRacersStepsAreAppliedAndCleared()
        {
            RacerController opponent = RaceFixture.MakeRacer(RacerTags.OpponentTag, "opponent");
            var driver = opponent.gameObject.AddComponent<EventDrivenBehaviour>();
            driver.horizontalStep = 1f;
            driver.verticalStep = 1f;
            opponent.PollInput();
            Assert.AreEqual(2, opponent.GetComponent<TestLaneFollower>().lane);
            Assert.IsTrue(opponent.jumping);
            Assert.AreEqual(0f, driver.horizontalStep);
            Assert.AreEqual(0f, driver.verticalStep);
        }
    }
}
