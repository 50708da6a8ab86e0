using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ChaseTargetTests : RaceTest
    {
        ChaseTarget chase;
        ScaledFollower follower;
        GameObject player;

        [SetUp]
        public void Begin()
        {
            player = RaceFixture.Make("player");
            RaceFixture.Session.player = player;
            RaceFixture.Session.speed = 20f;
            GameObject go = RaceFixture.Make("chased");
            follower = go.AddComponent<ScaledFollower>();
            chase = go.AddComponent<ChaseTarget>();
            chase.follower = follower;
            Frames.Run(1);
            follower.enabled = true;
        }

        void PlaceAt(float distance)
        {
            player.transform.position = chase.transform.position - new Vector3(0f, 0f, distance);
        }

        [TestCase(0f, 150f)]
        [TestCase(60f, 85f)]
        [TestCase(120f, 20f)]
        [TestCase(200f, 20f)]
        public void ClosingShrinksTheGapOverTwoMinutes(float elapsed, float gap)
        {
            chase.closingEnabled = true;
            chase.closingElapsed = elapsed;
            chase.Update();
            Assert.AreEqual(gap, chase.desiredGap, 1e-3f);
        }

        [Test]
        public void InRangeIsAnnouncedOnEveryCloseFrameWhileClosing()
        {
            var log = new EventLog(ChaseTarget.ChaseTargetInRange);
            chase.closingEnabled = true;
            PlaceAt(60f);
            chase.Update();
            chase.Update();
            PlaceAt(61f);
            chase.Update();
            Assert.AreEqual(2, log.entries.Count);
        }

        [Test]
        public void HitsCostLivesAndTheDefeatIsAnnouncedOnce()
        {
            var log = new EventLog(ChaseTarget.ChaseTargetLives, ChaseTarget.ChaseTargetDefeated);
            for (int i = 0; i < 4; ++i)
                EventBus.Broadcast(ChaseTarget.ChaseTargetHit, chase.gameObject);
            EventBus.Broadcast(ChaseTarget.ChaseTargetHit, RaceFixture.Make("other"));
            var lives = log.Of(ChaseTarget.ChaseTargetLives);
            Assert.AreEqual(4, lives.Count);
            int[] expected = { 2, 1, 0, -1 };
            for (int i = 0; i < 4; ++i)
            {
                Assert.AreEqual(expected[i], lives[i].Get<int>(0));
                Assert.AreEqual(3, lives[i].Get<int>(1));
                Assert.AreEqual(chase.gameObject, lives[i].Get<GameObject>(2));
            }
            Assert.AreEqual(1, log.Count(ChaseTarget.ChaseTargetDefeated));
            Assert.AreEqual(3, log.entries.FindIndex(e => e.Key == ChaseTarget.ChaseTargetDefeated), "after the third hit");
            PlaceAt(10f);
            chase.Update();
            Assert.AreEqual(0f, follower.speed, "a defeated target stops");
        }

        [TestCase(50f, 24f)]
        [TestCase(300f, 16f)]
        [TestCase(150f, 20f)]
        public void AfterTheBoostTheTargetPullsAwayOrLetsThePlayerCatchUp(float distance, float speed)
        {
            chase.boostFactor = 1.2f;
            chase.boostDuration = 0.1f;
            chase.boostCurve = RaceFixture.Constant(1f);
            chase.boostActive = true;
            PlaceAt(distance);
            Frames.Run(10);
            Assert.IsFalse(chase.boostActive);
            chase.Update();
            Assert.AreEqual(speed, follower.speed, 1e-3f);
        }

        [Test]
        public void ARearObstacleHitDoesNotCostALifeAndAFrontOneIsDestroyed()
        {
            var log = new EventLog(ChaseTarget.ChaseTargetLives);
            var rear = TestTrackLayers.MakeUnder<BreakableObstacle>("row", Vector3.zero);
            var front = TestTrackLayers.MakeUnder<BreakableObstacle>("row", Vector3.zero);
            front.approachFromRear = false;
            EventBus.Broadcast(TrackInteractable.ObstacleHitEvent, chase.gameObject, rear);
            Assert.AreEqual(0, log.entries.Count);
            EventBus.Broadcast(TrackInteractable.ObstacleHitEvent, chase.gameObject, front);
            Assert.AreEqual(1, log.entries.Count);
            Frames.Run(1);
            Assert.IsTrue(front == null);
        }

        [Test]
        public void WithoutAPlayerTheTargetStandsStill()
        {
            RaceFixture.Session.player = null;
            follower.speed = 7f;
            chase.Update();
            Assert.AreEqual(0f, follower.speed);
        }
    }
}
