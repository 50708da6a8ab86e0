using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Racers' progress along a track of two sections of four nodes, and the
    // leader found when the track is ready.
    [TestFixture]
    public class RacerProgressTests : RaceTest
    {
        AssetSetLoader loader;
        LaneBuilder lanes;
        SplineGroup first;
        SplineGroup second;

        [SetUp]
        public void Begin()
        {
            lanes = new LaneBuilder();
            first = lanes.Group("first", 1, 4, 0f);
            second = lanes.Group("second", 1, 4, 40f);
            GameObject run = RaceFixture.Make("run");
            TrackPath path = run.AddComponent<TrackPath>();
            path.segments.Add(first);
            path.segments.Add(second);
            loader = run.AddComponent<AssetSetLoader>();
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            lanes.DestroyAll();
        }

        GameObject Racer(string name, SplineGroup group, int node)
        {
            GameObject racer = RaceFixture.Make(name);
            var follower = racer.AddComponent<SplineFollower>();
            follower.spline = group.splines[0];
            follower.node = follower.spline.nodes[node];
            racer.transform.position = follower.node.Position;
            return racer;
        }

        [Test]
        public void ProgressIsTheShareOfTheTrackBeforeTheRacersNode()
        {
            EventBus.Broadcast(AssetSetLoader.TrackReadyEvent);
            var cases = new[]
            {
                new { group = first, node = 0, progress = 0f },
                new { group = first, node = 2, progress = 0.25f },
                new { group = second, node = 1, progress = 0.625f },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.progress, loader.GetProgressOf(Racer("r", c.group, c.node)), 1e-5f, "node " + c.node);

            Assert.AreEqual(-1f, loader.GetProgressOf(null));
            Assert.AreEqual(-1f, loader.GetProgressOf(RaceFixture.Make("no follower")));
            SplineGroup elsewhere = lanes.Group("elsewhere", 1, 4, 200f);
            Assert.AreEqual(-1f, loader.GetProgressOf(Racer("off", elsewhere, 1)), "a section not on this track");
        }

        [Test]
        public void TheLeaderAtTheStartBoundsTheFractionOfThoseAhead()
        {
            loader.racerHolders[0] = Racer("behind", first, 1);
            loader.racerHolders[1] = Racer("leader", first, 2);
            SelectionController.activeCount = 2;
            loader.transform.position = Vector3.zero;
            EventBus.Broadcast(AssetSetLoader.TrackReadyEvent);
            Assert.AreEqual(0.25f, loader.bestProgress, 1e-5f);
            Assert.AreEqual(new Vector3(0f, 0f, 20f), loader.leaderPosition);

            GameObject behind = loader.racerHolders[0];
            Assert.AreEqual(0.125f, loader.GetLeaderFraction(behind), 1e-5f, "not past the leader: its progress");
            GameObject ahead = Racer("ahead", first, 3);
            // Distance 30 of the leader's 20: the fraction is clamped to 1.
            Assert.AreEqual(1f, loader.GetLeaderFraction(ahead), 1e-5f);
            ahead.transform.position = new Vector3(0f, 0f, 10f);
            Assert.AreEqual(Mathf.Lerp(0.375f, 0.25f + 0.75f * 0.5f, 0.5f), loader.GetLeaderFraction(ahead), 1e-5f);
        }
    }
}
