using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RaceTuningTests : RaceTest
    {
        [Test]
        public void AdjustSpeedMovesHalfTheTermDifferenceAndClamps()
        {
            RaceTuning tuning = RaceFixture.Make("tuning").AddComponent<RaceTuning>();
            var cases = new[]
            {
                // base, gap, count, expected
                new[] { 60f, 3f, 3f, 60f },
                new[] { 60f, 5f, 3f, 60f - 59f * 2f / 7f * 0.5f },
                new[] { 60f, 3f, 6f, 60f + 59f * 3f / 15f * 0.5f },
                new[] { 100f, 3f, 23f, 102f },
                new[] { 50f, 20f, 3f, 43f },
            };
            foreach (float[] c in cases)
                Assert.AreEqual(c[3], tuning.AdjustSpeed(c[0], c[1], c[2]), 1e-4f, "base " + c[0] + " gap " + c[1] + " count " + c[2]);
        }

        [Test]
        public void TheInstanceIsTheLiveComponentAndASecondOneLeavesItAlone()
        {
            RaceTuning first = RaceFixture.Make("first").AddComponent<RaceTuning>();
            Assert.IsTrue(RaceTuning.Exists);
            Assert.AreSame(first, RaceTuning.Instance);
            CollectionAssert.AreEqual(new[] { 0, 2, 4, 5 }, first.stageLevels);
            Assert.AreEqual(5, first.stageFactors.Length);

            var other = new RaceTuning();
            other.OnDestroy();
            Assert.AreSame(first, RaceTuning.Instance, "a component that is not the instance");
            first.OnDestroy();
            Assert.IsFalse(RaceTuning.Exists);
        }
    }

    [TestFixture]
    public class ScoreKeeperTests : RaceTest
    {
        ScoreKeeper keeper;
        EventLog log;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            keeper = RaceFixture.Make("score").AddComponent<ScoreKeeper>();
            log = new EventLog(ScoreKeeper.ScoreEvent);
        }

        [Test]
        public void DistanceIsAwardedPerWholeStepAndTheRestKept()
        {
            keeper.distancePoints = 7;
            EventBus.Broadcast(RaceEvents.DistanceTravelled, 12f, keeper.gameObject);
            Assert.AreEqual(2, log.Count(ScoreKeeper.ScoreEvent));
            Assert.AreEqual(14f, keeper.score);
            Assert.AreEqual(2f, keeper.distanceAccumulator, 1e-5f);
            EventBus.Broadcast(RaceEvents.DistanceTravelled, 3f, keeper.gameObject);
            Assert.AreEqual(21, keeper.Score, "the kept rest counts towards the next step");
        }

        [Test]
        public void AStepOfZeroAwardsNothingAndEnds()
        {
            keeper.distanceStep = 0;
            EventBus.Broadcast(RaceEvents.DistanceTravelled, 12f, keeper.gameObject);
            Assert.AreEqual(0f, keeper.score);
        }

        [Test]
        public void AwardsFollowTheDoubleFlagTheSavedMultiplierAndTheStat()
        {
            var cases = new[]
            {
                // double, saved multiplier, stat 25, award, added
                new object[] { true, 1.5f, 0f, 10, 30f },
                new object[] { false, 1.5f, 0f, 10, 15f },
                new object[] { false, 1f, 0.5f, 10, 15f },
                new object[] { true, 0f, 0f, 10, 0f },
            };
            foreach (object[] c in cases)
            {
                float[] stats = new float[30];
                stats[25] = (float)c[2];
                DefinitionRecord.Instance.Initialise(stats, new float[30]);
                SaveManager.Data.multiplier = (float)c[1];
                EventBus.Broadcast((bool)c[0] ? ScoreKeeper.DoubleOnEvent : ScoreKeeper.DoubleOffEvent);
                float before = keeper.score;
                keeper.AddScore((int)c[3]);
                Assert.AreEqual((float)c[4], keeper.score - before, 1e-4f, string.Join(", ", c));
                Assert.AreEqual((float)c[4], log.Of(ScoreKeeper.ScoreEvent)[log.Count(ScoreKeeper.ScoreEvent) - 1].Get<float>(0), 1e-4f);
            }
        }

        [Test]
        public void ATutorialAwardsNothingUnlessTheConfigurationAllowsIt()
        {
            Tutorial.Current = new Tutorial();
            keeper.AddScore(10);
            Assert.AreEqual(0f, keeper.score);
            FoundationFixture.Config.values[ScoreKeeper.TutorialScoreKey] = 1;
            keeper.AddScore(10);
            Assert.AreEqual(10f, keeper.score);
        }

        [Test]
        public void EventsAwardTheirPoints()
        {
            keeper.gatePoints = 3;
            keeper.namedPointsB = 4;
            keeper.namedPointsC = 5;
            keeper.unitPoints = 2;
            keeper.stagePoints = 11;
            EventBus.Broadcast(ScoreKeeper.NamedAwardEvent, ScoreKeeper.AwardGate);
            EventBus.Broadcast(ScoreKeeper.NamedAwardEvent, ScoreKeeper.AwardB);
            EventBus.Broadcast(ScoreKeeper.NamedAwardEvent, ScoreKeeper.AwardTaggedC);
            EventBus.Broadcast(ScoreKeeper.NamedAwardEvent, "unknown");
            Assert.AreEqual(12f, keeper.score);
            EventBus.Broadcast(ScoreKeeper.NamedAwardEvent, ScoreKeeper.AwardPayload, 8);
            Assert.AreEqual(8, keeper.lastPayloadPoints);
            EventBus.Broadcast(ScoreKeeper.CountedItemEvent, new CountedAmount(2.5f));
            Assert.AreEqual(2, keeper.collectedUnits);
            EventBus.Broadcast(RaceSession.StageSetupEvent);
            Assert.AreEqual(12f + 8f + 5f + 11f, keeper.score);
        }

        [Test]
        public void TheTimersRunOnlyWhileARaceRunsUnpaused()
        {
            RaceSession session = RaceFixture.Make("session").AddComponent<RaceSession>();
            RaceSession.isPausedGlobal = true;
            session.racing = true;
            Frames.Run(3);
            Assert.AreEqual(1.0f, keeper.shortTimer);
            RaceSession.isPausedGlobal = false;
            Frames.Run(3);
            Assert.Less(keeper.shortTimer, 1.0f);
            Assert.Less(keeper.longTimer, 60.0f);
            EventBus.Broadcast(RaceSession.RaceStarted);
            Assert.AreEqual(60.0f, keeper.longTimer, "the race start restarts them");
        }
    }
}
