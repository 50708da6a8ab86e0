using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // A track the chase runs on, its start piece a child.
    public sealed class TestChaseTrack : MonoBehaviour, IChaseTrack
    {
        public Transform start;
        public Transform PathPart { get { return start; } }
    }

    // The chased object's follower: records the tracks it is pointed at.
    public sealed class TestChaseFollower : ScaledFollower, IChaseFollower
    {
        public readonly System.Collections.Generic.List<IChaseTrack> tracks =
            new System.Collections.Generic.List<IChaseTrack>();
        public System.Action end;
        public void FollowTrack(IChaseTrack track) { tracks.Add(track); }
        public System.Action EndCallback { set { end = value; } }
    }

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

        static TestChaseTrack Track(string name, Vector3 start)
        {
            GameObject go = RaceFixture.Make(name);
            var track = go.AddComponent<TestChaseTrack>();
            track.start = RaceFixture.Make(name + "Start").transform;
            track.start.position = start;
            return track;
        }

        [Test]
        public void TheChaseStartsAtTheNamedTrackAndSwitchesTrackOnlyOnce()
        {
            GameObject go = RaceFixture.Make("runner");
            var chaseFollower = go.AddComponent<TestChaseFollower>();
            var runner = go.AddComponent<ChaseTarget>();
            runner.follower = chaseFollower;
            Frames.Run(1);
            Assert.IsFalse(runner.follower.enabled, "waits for its start");
            TestChaseTrack first = Track("first", new Vector3(3f, 0f, 9f));
            EventBus.Broadcast(ChaseTarget.ChaseStart, first);
            Assert.AreEqual(new Vector3(3f, 0f, 9f), go.transform.position);
            Assert.IsTrue(runner.follower.enabled);
            Assert.IsTrue(runner.boostActive);
            Assert.AreSame(first, chaseFollower.tracks[0]);
            TestChaseTrack second = Track("second", Vector3.zero);
            EventBus.Broadcast(ChaseTarget.ChaseTrackSwitch, go, second);
            EventBus.Broadcast(ChaseTarget.ChaseTrackSwitch, go, first);
            Assert.AreEqual(2, chaseFollower.tracks.Count);
            Assert.AreSame(second, chaseFollower.tracks[1]);
            chaseFollower.end();
            Frames.Run(1);
            Assert.IsTrue(go == null, "the track's end removes it");
        }

        // Laid sections and their switched-off templates hold tracks of one
        // name: the chase takes the very track it is handed, and a switched-off
        // copy of the chased object stays where it is.
        [Test]
        public void TheChaseTakesTheTrackItIsHandedAndASwitchedOffCopyStaysPut()
        {
            GameObject shelf = RaceFixture.Make("shelf");
            GameObject copy = RaceFixture.Make("copy");
            copy.transform.parent = shelf.transform;
            var copyFollower = copy.AddComponent<TestChaseFollower>();
            copy.AddComponent<ChaseTarget>().follower = copyFollower;
            GameObject go = RaceFixture.Make("runner");
            var chaseFollower = go.AddComponent<TestChaseFollower>();
            go.AddComponent<ChaseTarget>().follower = chaseFollower;
            Frames.Run(1);
            shelf.SetActive(false);
            Track("lane", new Vector3(0f, 0f, 20f));
            TestChaseTrack laid = Track("lane", new Vector3(0f, 0f, 740f));
            EventBus.Broadcast(ChaseTarget.ChaseStart, laid);
            Assert.AreEqual(new Vector3(0f, 0f, 740f), go.transform.position);
            Assert.AreSame(laid, chaseFollower.tracks[0]);
            Assert.AreEqual(0, copyFollower.tracks.Count);
            Assert.AreSame(shelf.transform, copy.transform.parent);
        }
    }
}
