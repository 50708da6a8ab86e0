using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The follower as the start gate, the podium and the race session place
    // it: running and its speeds, its spot between nodes, onto a lane of its
    // group and onto another follower's lane.
    [TestFixture]
    public class SplineFollowerPlacementTests : FollowerTestFixture
    {
        SplineFollower Rider(string name, SplineNode at, Vector3 position)
        {
            GameObject o = objects.Make(name);
            o.transform.position = position;
            var rider = o.AddComponent<SplineFollower>();
            rider.node = at;
            rider.spline = at.spline;
            Frames.Run(1);
            rider.railPosition = position;
            rider.following = true;
            rider.attached = true;
            return rider;
        }

        [Test]
        public void TheGateSpreadsARiderOntoALaneOfItsGroupStepsAndAFractionAhead()
        {
            SplineGroup group = build.Group("section", 4, 6, 0f);
            SplineFollower rider = Rider("rider", group.GetSpline(1).nodes[2], new Vector3(4f, 0f, 16f));
            ILanePlacement placement = RaceRacerPlacement(rider);

            Assert.AreEqual(4, placement.LaneCount);
            Assert.AreEqual(2, placement.NodeIndex);
            Assert.AreEqual(0.6f, placement.GetSegmentFraction(), 1e-4f);

            // The node and fraction it tells place a follower on its own
            // spot; the steps move on from the node named: one step on heads
            // for node 3, half-way from node 2 at z = 25.
            placement.PlaceOnLane(2, placement.NodeIndex, 0, placement.GetSegmentFraction());
            Assert.AreSame(group.GetSpline(2).nodes[2], rider.node);
            Assert.AreEqual(new Vector3(8f, 0f, 16f), rider.transform.position);
            placement.PlaceOnLane(3, 2, 1, 0.5f);
            Assert.AreEqual(3, ((ILaneFollower)rider).LaneIndex);
            Assert.AreSame(group.GetSpline(3).nodes[3], rider.node);
            Assert.AreEqual(new Vector3(12f, 0f, 25f), rider.transform.position);

            // The start gate's spread: a quarter segment on is 2.5 ahead.
            placement.PlaceOnLane(1, 2, 0, 0.6f);
            float spot = rider.transform.position.z;
            placement.PlaceOnLane(1, 2, 0, 0.85f);
            Assert.AreEqual(spot + 2.5f, rider.transform.position.z, 1e-4f);

            // Past the group's lanes: the nearest lane, as the group hands them out.
            placement.PlaceOnLane(7, 2, 0, 0f);
            Assert.AreEqual(3, ((ILaneFollower)rider).LaneIndex);
            Assert.AreEqual(0, ErrorLog.Count());
        }

        static ILanePlacement RaceRacerPlacement(SplineFollower rider)
        {
            var placement = RaceServices.FindFollower(rider.gameObject) as ILanePlacement;
            Assert.IsNotNull(placement, "the racer finds the placement through its follower");
            return placement;
        }

        [Test]
        public void ARiderLinedUpBesideAnotherTakesItsLaneNodeAndTargetSpeed()
        {
            SplineGroup group = build.Group("section", 3, 6, 0f);
            SplineFollower leader = Rider("leader", group.GetSpline(2).nodes[3], new Vector3(8f, 0f, 27f));
            SplineFollower rider = Rider("rider", group.GetSpline(0).nodes[1], new Vector3(0f, 0f, 5f));
            leader.ResetSpeed(12f, false);
            rider.ResetSpeed(3f, false);

            rider.TakeLaneOf(leader, new Vector3(8f, 0f, 26f));
            Assert.AreSame(leader.spline, rider.spline);
            Assert.AreSame(leader.node, rider.node);
            Assert.AreEqual(12f, ((ILaneFollower)rider).SetSpeedValue);
            Assert.AreEqual(3f, rider.CurrentSpeed, "only the target speed is taken");
            Assert.AreEqual(new Vector3(8f, 0f, 26f), rider.GetRailPosition());
            Assert.IsFalse(rider.attached, "it attaches to its new lane when it runs again");

            rider.ApplySpeed();
            Assert.AreEqual(12f, rider.CurrentSpeed);
            Assert.AreEqual(12f, rider.baseSpeed);
        }

        [Test]
        public void StoppingHalvesTheSpeedAndAResetKeepsTheLock()
        {
            SplineGroup group = build.Group("section", 2, 6, 0f);
            SplineFollower rider = Rider("rider", group.GetSpline(0).nodes[2], new Vector3(0f, 0f, 20f));
            ILanePlacement placement = rider;
            rider.ResetSpeed(10f, true);

            placement.SetRunning(false);
            Assert.IsFalse(rider.following);
            Assert.AreEqual(5f, placement.CurrentSpeed);
            Assert.AreEqual(0f, placement.Advance(Vector3.zero), "a stopped rider covers no ground");

            placement.ResetSpeed(4f);
            Assert.IsTrue(rider.speedLocked, "the lock stays as it was");
            Assert.AreEqual(4f, placement.CurrentSpeed);
            Assert.AreEqual(4f, ((ILaneFollower)rider).SetSpeedValue);
        }

        [Test]
        public void AStopTriggerStopsTheFollowerOfWhatRunsIntoItAndLeavesItsSpeed()
        {
            SplineGroup group = build.Group("section", 2, 6, 0f);
            SplineFollower rider = Rider("rider", group.GetSpline(0).nodes[2], new Vector3(0f, 0f, 20f));
            rider.ResetSpeed(10f, true);
            var stop = objects.Make("stop").AddComponent<FollowerStopTrigger>();
            var bare = objects.Make("bare").AddComponent<BoxCollider>();

            stop.OnTriggerEnter(bare);
            Assert.IsTrue(rider.following, "something without a follower stops nothing");
            stop.OnTriggerEnter(rider.gameObject.AddComponent<BoxCollider>());
            Assert.IsFalse(rider.following);
            Assert.AreEqual(10f, rider.CurrentSpeed, "the speed is not touched");
            Assert.AreEqual(0f, ((ILanePlacement)rider).Advance(Vector3.zero), "a stopped rider covers no ground");
        }

        [Test]
        public void AFollowerOfAnotherKindOrWithoutANodeChangesNothing()
        {
            SplineGroup group = build.Group("section", 2, 6, 0f);
            SplineFollower rider = Rider("rider", group.GetSpline(1).nodes[2], new Vector3(4f, 0f, 20f));
            GameObject o = objects.Make("lost rider");
            var lost = o.AddComponent<SplineFollower>();

            rider.TakeLaneOf(lost, Vector3.zero);
            rider.FollowTrackOf(lost);
            Assert.AreSame(group.GetSpline(1).nodes[2], rider.node);
            Assert.AreEqual(new Vector3(4f, 0f, 20f), rider.GetRailPosition());

            lost.PlaceOnLane(0, 0, 0, 0f);
            StringAssert.Contains("no lane 0", LogProbe.LogEntryMessage(LogProbe.LogEntryCount() - 1));
            Assert.AreEqual(0, lost.LaneCount);
            Assert.AreEqual(0, lost.NodeIndex);
        }
    }
}
