using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The laid lanes as the coin rows read them: the lane's nodes across
    // linked sections, the nearest segment, and the streamed-in track the
    // lane linker keeps.
    [TestFixture]
    public class LaneTrackStreamerTests
    {
        LaneBuilder build;

        [SetUp]
        public void Begin()
        {
            build = new LaneBuilder();
            EventBus.Clear();
            LaneServices.Reset();
            RaceServices.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            SplineGuidedMover.CurrentSplineSet = null;
            build.DestroyAll();
            RaceServices.Clear();
            LaneServices.Reset();
            EventBus.Clear();
        }

        [Test]
        public void TheNearestSegmentLiesBetweenTheTwoNodesAroundThePosition()
        {
            // Lane 1's nodes stand at x = 4, z = 0, 10, 20, 30.
            ITrackSpline lane = build.Group("section", 3, 4, 0f).GetSpline(1);
            var cases = new[]
            {
                new { position = new Vector3(5f, 1f, 14f), first = 1, second = 2, point = new Vector3(4f, 0f, 14f) },
                new { position = new Vector3(4f, 0f, 6f), first = 0, second = 1, point = new Vector3(4f, 0f, 6f) },
                new { position = new Vector3(4f, 0f, -5f), first = 0, second = 1, point = new Vector3(4f, 0f, 0f) },
                new { position = new Vector3(4f, 0f, 40f), first = 2, second = 3, point = new Vector3(4f, 0f, 30f) },
            };
            Spline own = (Spline)lane;
            foreach (var c in cases)
            {
                ITrackNode first;
                ITrackNode second;
                Vector3 point;
                lane.NearestSegment(c.position, out first, out second, out point);
                Assert.AreSame(own.nodes[c.first], first, "first node at " + c.position);
                Assert.AreSame(own.nodes[c.second], second, "second node at " + c.position);
                Assert.AreEqual(c.point, point, "point at " + c.position);
                Assert.AreSame(lane, first.Spline);
            }

            ITrackNode only;
            ITrackNode again;
            Vector3 at;
            ITrackSpline single = build.Group("short", 1, 1, 50f).GetSpline(0);
            single.NearestSegment(new Vector3(3f, 0f, 52f), out only, out again, out at);
            Assert.AreSame(only, again, "a lane of one node answers it twice");
            Assert.AreEqual(new Vector3(0f, 0f, 50f), at);
        }

        [Test]
        public void TheLanesNodesGoOnIntoTheNextSectionAndEndWithTheLaidTrack()
        {
            SplineGroup first = build.Group("first", 2, 3, 0f);
            SplineGroup second = build.Group("second", 2, 3, 30f);
            first.SetNext(second);
            Spline lane = first.GetSpline(1);
            Spline after = second.GetSpline(1);
            ITrackSpline track = lane;

            Assert.AreSame(lane.nodes[1], track.Next(lane.nodes[0]));
            Assert.AreSame(after.nodes[0], track.Next(lane.nodes[2]), "on into the same lane of the next section");
            Assert.AreSame(lane.nodes[2], ((ITrackSpline)after).Previous(after.nodes[0]), "and back");
            Assert.IsNull(((ITrackSpline)after).Next(after.nodes[2]), "past the last laid node");
            Assert.IsNull(track.Previous(lane.nodes[0]), "before the first");
            Assert.IsNull(track.Next(first.GetSpline(0).nodes[0]), "a node of another lane");
            Assert.AreEqual(1, track.LaneIndex);
        }

        [Test]
        public void TheStreamerCountsOnlyLiveSwitchedOnGroupsAndFindsTheLaneOfTheGroupHoldingAnObject()
        {
            var streamer = new LaneTrackStreamer();
            SplineGroup first = build.Group("first", 3, 3, 0f);
            SplineGroup second = build.Group("second", 3, 3, 30f);
            SplineGroup pooled = build.Group("pooled", 3, 3, 60f);
            foreach (SplineGroup group in new[] { first, second, pooled, first })
                streamer.Add(group);
            pooled.gameObject.SetActive(false);
            Assert.AreEqual(2, streamer.LoadedSegmentCount, "a group back in its pool is not loaded");
            Assert.IsTrue(streamer.IsActive(second.GetSpline(2)));
            Assert.IsFalse(streamer.IsActive(pooled.GetSpline(2)));
            Assert.IsFalse(streamer.IsActive(build.Group("unlaid", 1, 2, 90f).GetSpline(0)), "a group never laid");

            var row = new GameObject("row").transform;
            row.parent = second.transform;
            row.position = new Vector3(5f, 0.6f, 45f);
            Assert.AreSame(second.GetSpline(1), streamer.FindSpline(row), "the nearest lane of its own group");
            row.parent = null;
            Assert.IsNull(streamer.FindSpline(row), "outside every loaded group");
            Object.DestroyImmediate(row.gameObject);

            Object.DestroyImmediate(second.gameObject);
            Assert.AreEqual(1, streamer.LoadedSegmentCount);
            Assert.IsNull(streamer.FindSpline(null));
        }

        [Test]
        public void TheLaneLinkerKeepsTheStreamedTrackUnlessAnotherOwnerKeepsIt()
        {
            GameObject host = new GameObject("linker");
            var linker = host.AddComponent<SplineLinker>();
            Assert.AreSame(linker.Streamer, RaceServices.Streamer);
            SplineGroup group = build.Group("piece", 2, 3, 0f);
            linker.OnPieceSpawned(null, group.gameObject, null);
            Assert.AreEqual(1, RaceServices.Streamer.LoadedSegmentCount, "a spawned piece is loaded");
            Object.DestroyImmediate(host);
            Assert.IsNull(RaceServices.Streamer);

            var other = new LaneTrackStreamer();
            RaceServices.Streamer = other;
            host = new GameObject("linker");
            host.AddComponent<SplineLinker>();
            Object.DestroyImmediate(host);
            Assert.AreSame(other, RaceServices.Streamer, "a slot filled first stays its owner's");
        }
    
        [Test]
        public void TheStreamedTrackBecomesTheGuidedMoversSplineSetWithItsFirstPiece()
        {
            SplineGuidedMover.CurrentSplineSet = null;
            GameObject host = new GameObject("linker");
            var linker = host.AddComponent<SplineLinker>();
            Assert.IsNull(SplineGuidedMover.CurrentSplineSet, "none before a piece is in");
            SplineGroup first = build.Group("first", 3, 3, 0f);
            SplineGroup second = build.Group("second", 3, 3, 30f);
            linker.OnPieceSpawned(null, first.gameObject, null);
            linker.OnPieceSpawned(first.gameObject, second.gameObject, null);
            ISplineSet set = SplineGuidedMover.CurrentSplineSet;
            Assert.AreSame(linker.Streamer, set);

            ITrackSpline lane = set.SplineAt(1);
            Assert.AreSame(first.GetSpline(1), lane, "lane 1 of the first loaded piece");
            Assert.AreSame(second.GetSpline(1).nodes[1], set.NearestNode(lane, new Vector3(4.5f, 0f, 41f), 5f),
                           "the nearest node of that lane in any loaded piece");
            Assert.AreSame(second.GetSpline(1).nodes[2], set.NearestNode(lane, new Vector3(4f, 0f, 55f), 5f),
                           "as far as the search distance");
            Assert.IsNull(set.NearestNode(lane, new Vector3(4f, 0f, 70f), 5f), "none beyond it");
            Assert.IsNull(set.NearestNode(null, Vector3.zero, 5f));

            first.gameObject.SetActive(false);
            Assert.AreSame(second.GetSpline(1), set.SplineAt(1), "a piece back in its pool is not the set's start");
            Object.DestroyImmediate(host);
            Assert.IsNull(SplineGuidedMover.CurrentSplineSet, "the set goes with its linker");
        }
    }
}
