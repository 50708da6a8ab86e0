using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SplineFollowerTests : FollowerTestFixture
    {
        readonly List<string> events = new List<string>();
        readonly List<bool> finished = new List<bool>();

        [SetUp]
        public void ClearRecords()
        {
            events.Clear();
            finished.Clear();
        }

        // A rider on the given node of a lane, standing at position, past
        // its start-up frame and following at a standstill.
        SplineFollower Rider(SplineNode at, Vector3 position)
        {
            GameObject o = objects.Make("rider");
            o.transform.position = position;
            var rider = o.AddComponent<SplineFollower>();
            rider.node = at;
            rider.spline = at.spline;
            rider.laneChangeLayerMask = 1;
            Frames.Run(1);
            rider.ResetSpeed(0f, false);
            rider.railPosition = position;
            rider.following = true;
            rider.attached = true;
            rider.SetSpeedRange(0f, 10f);
            return rider;
        }

        void Record(string name)
        {
            EventBus.AddListener(name, this, payload => events.Add(name + "/" + payload.Count));
        }

        void MoveUntil(SplineFollower rider, System.Func<bool> done)
        {
            for (int i = 0; i < 500 && !done(); ++i)
                rider.Move(Vector3.zero, Vector3.zero, finished.Add);
            Assert.IsTrue(done(), "the transition never ended");
        }

        [Test]
        public void ForwardTravelSkipsReachedNodesButReverseStepsOneAtATime()
        {
            Spline lane = build.Group("section", 3, 6, 0f).GetSpline(1);
            SplineFollower rider = Rider(lane.nodes[3], new Vector3(4f, 0f, 30f));

            Assert.IsTrue(rider.AdvanceNode());
            Assert.AreSame(lane.nodes[5], rider.node, "nodes within reach are passed in one go");

            rider.node = lane.nodes[3];
            rider.baseSpeed = -5f;
            Assert.IsTrue(rider.AdvanceNode());
            Assert.AreSame(lane.nodes[2], rider.node);
            Assert.IsTrue(rider.AdvanceNode());
            Assert.AreSame(lane.nodes[1], rider.node);

            Assert.IsFalse(rider.ChangeLane(true));
            Assert.IsFalse(rider.ChangeLane(false));
            Assert.IsFalse(rider.merging);
            Assert.AreSame(lane, rider.spline);
        }

        [Test]
        public void ALeftChangeFromTheLeftLaneIsRefusedButMergesOntoItWhenForced()
        {
            SplineGroup group = build.Group("section", 3, 6, 0f);
            Spline left = group.GetSpline(0);
            SplineFollower rider = Rider(left.nodes[3], new Vector3(0f, 0f, 27f));
            Assert.IsFalse(rider.CanChangeLane(true));
            Assert.IsTrue(rider.CanChangeLane(false));

            Assert.IsTrue(rider.ChangeLane(true));
            Assert.IsTrue(rider.merging);
            Assert.IsTrue(rider.laneChangeLeft);
            Assert.AreSame(left, rider.spline);
            Assert.AreSame(left.nodes[3], rider.node);
            Assert.AreEqual(rider.GetLaneChangeTime(), rider.laneChangeDuration);

            SplineFollower rightmost = Rider(group.GetSpline(2).nodes[3], new Vector3(8f, 0f, 27f));
            Assert.IsFalse(rightmost.CanChangeLane(false));
            rightmost.node.laneChangeAllowed = false;
            Assert.IsFalse(rightmost.CanChangeLane(true));
            rightmost.following = false;
            rightmost.node.laneChangeAllowed = true;
            Assert.IsFalse(rightmost.CanChangeLane(true));
        }

        [Test]
        public void ALaneChangeBlendsOntoTheNewLaneAndReportsItsSide()
        {
            SplineGroup group = build.Group("section", 3, 6, 0f);
            SplineFollower rider = Rider(group.GetSpline(0).nodes[3], new Vector3(0f, 0f, 27f));
            Record(SplineFollower.RailTransitionFinished);

            Assert.IsTrue(rider.ChangeLane(false));
            Assert.AreSame(group.GetSpline(1), rider.spline);
            Assert.AreEqual(4f, rider.mergeOffset.x, 1e-4f);
            MoveUntil(rider, () => !rider.merging);

            Assert.AreEqual(4f, rider.GetRailPosition().x, 1e-4f);
            Assert.AreEqual(4f, rider.transform.position.x, 1e-4f);
            CollectionAssert.AreEqual(new[] { false }, finished);
            CollectionAssert.AreEqual(new[] { "RailTransitionFinished/2" }, events);
        }

        [Test]
        public void ProbeHitsBesideTheRiderStartAHopUnlessRefused()
        {
            SplineGroup group = build.Group("section", 3, 6, 0f);
            GameObject wall = objects.Make("wall");
            wall.transform.position = new Vector3(1.5f, 0f, 27f);
            var box = wall.AddComponent<BoxCollider>();
            SplineFollower rider = Rider(group.GetSpline(1).nodes[3], new Vector3(4f, 0f, 27f));

            int asked = 0;
            EventBus.AddListener(SplineFollower.LaneHopRequested, this, payload =>
            {
                var request = payload.Get<LaneHopRequest>(0);
                Assert.AreSame(wall, request.target);
                ++asked;
                request.allowed = false;
            });
            Assert.IsTrue(rider.ChangeLane(true), "every hit refused: the lane change goes ahead");
            Assert.AreEqual(6, asked);
            Assert.IsFalse(rider.hopping);
            Assert.IsTrue(rider.merging);
            Assert.AreSame(group.GetSpline(0), rider.spline);

            EventBus.RemoveListenersOf(this);
            rider.merging = false;
            rider.node = group.GetSpline(1).nodes[3];
            rider.spline = group.GetSpline(1);
            Assert.IsFalse(rider.ChangeLane(true));
            Assert.IsTrue(rider.hopping);
            Assert.AreSame(box, rider.GetHopTarget());
            Assert.AreEqual(2f, rider.hopPoint.x, 1e-3f);
            Assert.IsFalse(rider.ChangeLane(false), "no lane change while hopping");
        }

        [Test]
        public void AHopPullsTowardsItsPointPeaksOnceAndEndsWithoutArguments()
        {
            SplineGroup group = build.Group("section", 3, 6, 0f);
            SplineFollower rider = Rider(group.GetSpline(1).nodes[3], new Vector3(4f, 0f, 27f));
            rider.hopCurve = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(0.5f, 1f), new Keyframe(1f, 0f));
            rider.hopDuration = 0.4f;
            rider.hopping = true;
            rider.hopPoint = new Vector3(0f, 0f, 27f);
            rider.hopTarget = null;
            Record(SplineFollower.RailTransitionFinished);
            Record(SplineFollower.HopPeakReached);

            rider.Move(Vector3.zero, Vector3.zero, finished.Add);
            Assert.Less(rider.transform.position.x, 4f, "pulled towards the hop point");
            MoveUntil(rider, () => !rider.hopping);

            CollectionAssert.AreEqual(new[] { "HopPeakReached/1", "RailTransitionFinished/0" }, events);
            Assert.AreEqual(1, finished.Count);
            Assert.AreEqual(Vector3.zero, rider.hopPoint);
            Assert.IsFalse(rider.hopPeakSent);
        }

        [Test]
        public void LockedSpeedRequestsAreIgnoredUntilAReset()
        {
            SplineFollower rider = Rider(build.Group("section", 1, 4, 0f).GetSpline(0).nodes[1], new Vector3(0f, 0f, 10f));
            Assert.IsTrue(rider.RequestTargetSpeed(5f, true));
            Assert.IsTrue(rider.RequestTargetSpeed(9f, false));
            Assert.AreEqual(5f, rider.targetSpeed);

            rider.ResetSpeed(3f, false);
            Assert.AreEqual(new[] { 3f, 3f, 3f }, new[] { rider.targetSpeed, rider.baseSpeed, rider.speed });
            Assert.IsFalse(rider.RequestTargetSpeed(9f, false));
            Assert.AreEqual(9f, rider.targetSpeed);
        }

        [Test]
        public void PauseHalvesTheSpeedAndResumeRereadsTheRailPosition()
        {
            SplineFollower rider = Rider(build.Group("section", 1, 6, 0f).GetSpline(0).nodes[2], new Vector3(0f, 0f, 10f));
            rider.ResetSpeed(8f, false);
            rider.Move(new Vector3(0f, 1f, 0f), Vector3.zero, finished.Add);
            EventBus.Broadcast(ChargeMeter.PlayPaused);
            Assert.IsFalse(rider.following);
            Assert.AreEqual(4f, rider.speed, 1e-4f);

            rider.EnableFixedRateBlend();
            rider.transform.position = new Vector3(0f, 1f, 12f);
            EventBus.Broadcast(ChargeMeter.PlayResumed);
            Assert.IsTrue(rider.following);
            Assert.IsFalse(rider.IsFixedRateBlend());
            Assert.AreEqual(new Vector3(0f, 0f, 12f), rider.GetRailPosition());

            FollowServices.TutorialValue = () => 0f;
            rider.transform.position = new Vector3(0f, 1f, 15f);
            rider.SetFollowing(true);
            Assert.AreEqual(new Vector3(0f, 0f, 12f), rider.GetRailPosition(), "kept while the tutorial's value is zero");
        }

        [Test]
        public void ARemovedNextSectionLeavesTheRiderOnItsLastNode()
        {
            SplineGroup first = build.Group("first", 2, 4, 0f);
            SplineGroup second = build.Group("second", 2, 4, 40f);
            first.SetNext(second);
            SplineNode last = first.GetSpline(0).GetLastNode();
            SplineFollower rider = Rider(last, last.Position);
            Object.DestroyImmediate(second.gameObject);

            Assert.IsTrue(rider.AdvanceNode());
            Assert.AreSame(last, rider.node);
            Assert.AreEqual(0, ErrorLog.Count());

            int ends = 0;
            rider.SetRouteEndHandler(() => ++ends);
            rider.node = null;
            Assert.AreEqual(0f, rider.Move(Vector3.zero, Vector3.zero, finished.Add));
            Assert.AreEqual(1, ends);
        }

        [Test]
        public void PlacingOnALaneSetsTheRailBetweenTwoNodes()
        {
            Spline lane = build.Group("section", 1, 6, 0f).GetSpline(0);
            SplineFollower rider = Rider(lane.nodes[0], Vector3.zero);
            rider.PlaceOnSpline(lane, 2, 1, 0.5f);
            Assert.AreSame(lane.nodes[2], rider.node);
            Assert.AreEqual(new Vector3(0f, 0f, 15f), rider.GetRailPosition());
            Assert.AreEqual(0.5f, rider.GetSegmentProgress(), 1e-4f);
            Assert.AreEqual(new Vector3(0f, 0f, 10f), rider.GetSegmentDirection());

            rider.PlaceOnSpline(lane, 0, 0, 0f);
            Assert.AreSame(lane.nodes[0], rider.node, "the oldest section's first node has no node before it");
            Assert.AreEqual(Vector3.zero, rider.GetRailPosition());

            rider.PlaceOnSpline(lane, 6, 0, 0f);
            Assert.AreSame(lane.nodes[0], rider.node, "an index past the lane changes nothing");
            Assert.AreEqual(1, ErrorLog.Count());
            StringAssert.Contains("6", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void StartingWithoutARouteDisablesTheFollowerWithAnError()
        {
            GameObject o = objects.Make("lost rider");
            var rider = o.AddComponent<SplineFollower>();
            Frames.Run(1);
            Assert.IsFalse(rider.enabled);
            Assert.AreEqual(1, ErrorLog.Count());
        }

        [Test]
        public void TheRacerFindsTheFollowerThroughItsLaneInterface()
        {
            SplineGroup group = build.Group("section", 3, 6, 0f);
            SplineFollower rider = Rider(group.GetSpline(2).nodes[3], new Vector3(8f, 0f, 27f));
            ILaneFollower lane = RaceServices.FindFollower(rider.gameObject);
            Assert.AreSame(rider, lane);
            Assert.IsTrue(lane.Ready && lane.OnTrack);
            Assert.AreEqual(2, lane.LaneIndex);
            Assert.AreSame(group, lane.CurrentSegment);
            Assert.IsFalse(lane.CanChangeLane(false));
            lane.SetSpeed(6f, true);
            lane.SetSpeed(2f, false);
            Assert.AreEqual(6f, lane.SetSpeedValue);
            lane.Stopped = true;
            Assert.IsFalse(rider.following);
            lane.Stopped = false;
            Assert.IsTrue(rider.following);
            Assert.IsTrue(lane.ChangeLane(true));
            Assert.AreEqual(1, lane.LaneIndex);
        }
    }
}
