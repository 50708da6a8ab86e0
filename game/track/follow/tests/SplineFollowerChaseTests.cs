using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The follower and the lanes as a chased object runs them: the start
    // trigger names a lane, the object starts at the lane's first node and
    // runs along it, and it is gone once the lane runs out.
    [TestFixture]
    public class SplineFollowerChaseTests : FollowerTestFixture
    {
        SplineFollower follower;
        ChaseTarget chase;

        // The lane it is given to start on, as the track piece gives it.
        void MakeChased(Vector3 position, Spline startLane)
        {
            GameObject o = objects.Make("chased");
            o.transform.position = position;
            follower = o.AddComponent<SplineFollower>();
            follower.spline = startLane;
            chase = o.AddComponent<ChaseTarget>();
            chase.follower = follower;
            Frames.Run(1);
        }

        Spline NamedLane(SplineGroup group, int id, string name)
        {
            Spline lane = group.GetSpline(id);
            lane.gameObject.name = name;
            return lane;
        }

        [Test]
        public void TheChasedObjectStartsAtTheNamedLanesStartAndRunsAlongIt()
        {
            SplineGroup group = build.Group("section", 2, 6, 0f);
            Spline lane = NamedLane(group, 1, "chase lane");
            MakeChased(new Vector3(30f, 0f, 40f), group.GetSpline(0));
            Assert.IsFalse(follower.enabled, "it waits for the start");
            Assert.AreSame(lane.nodes[0].transform, ((IChaseTrack)lane).PathPart);

            EventBus.Broadcast(ChaseTarget.ChaseStart, lane);
            Assert.IsTrue(follower.enabled);
            Assert.IsTrue(follower.following);
            Assert.IsTrue(chase.boostActive);
            Assert.AreEqual(new Vector3(4f, 0f, 0f), chase.transform.position);
            Assert.AreSame(lane, follower.spline);
            Assert.AreSame(lane.nodes[1], follower.node);

            follower.ResetSpeed(20f, false);
            float covered = 0f;
            for (int i = 0; i < 10; ++i)
                covered += follower.Move(Vector3.zero, Vector3.zero, finished => { });
            Assert.Greater(covered, 0f);
            Assert.Greater(chase.transform.position.z, 0f);
            Assert.AreEqual(4f, chase.transform.position.x, 1e-3f, "it keeps to its lane");
            Assert.AreEqual(0, ErrorLog.Count(), ErrorLog.Text());
        }

        [Test]
        public void TheChasedObjectIsGoneOnceItsLaneRunsOut()
        {
            SplineGroup group = build.Group("section", 1, 4, 0f);
            Spline lane = NamedLane(group, 0, "short lane");
            MakeChased(Vector3.zero, lane);
            EventBus.Broadcast(ChaseTarget.ChaseStart, lane);
            follower.ResetSpeed(20f, false);
            GameObject chased = chase.gameObject;
            follower.Move(Vector3.zero, Vector3.zero, finished => { });
            Frames.Run(1);
            Assert.IsTrue(chased != null, "it runs while its lane goes on");

            // Past the last node the lane hands out no node.
            follower.node = null;
            follower.Move(Vector3.zero, Vector3.zero, finished => { });
            Frames.Run(1);
            Assert.IsTrue(chased == null, "the end of the lane destroys the chased object");
        }

        [Test]
        public void ASwitchCarriesTheFollowerOntoTheOtherLaneBesideWhereItRuns()
        {
            SplineGroup group = build.Group("section", 2, 6, 0f);
            Spline lane = NamedLane(group, 1, "chase lane");
            Spline other = group.GetSpline(0);
            MakeChased(Vector3.zero, other);
            EventBus.Broadcast(ChaseTarget.ChaseStart, lane);
            chase.transform.position = new Vector3(4f, 0f, 31f);

            EventBus.Broadcast(ChaseTarget.ChaseTrackSwitch, chase.gameObject, other);
            Assert.AreSame(other, follower.spline);
            Assert.AreSame(other.nodes[4], follower.node, "it heads on from the nearest node");
            Assert.AreEqual(new Vector3(0f, 0f, 30f), follower.GetRailPosition());

            // One switch only.
            EventBus.Broadcast(ChaseTarget.ChaseTrackSwitch, chase.gameObject, lane);
            Assert.AreSame(other, follower.spline);
        }

        [Test]
        public void NoLaneToFollowIsAnErrorAndChangesNothing()
        {
            SplineGroup group = build.Group("section", 1, 4, 0f);
            MakeChased(Vector3.zero, group.GetSpline(0));
            follower.node = group.GetSpline(0).nodes[2];
            follower.FollowTrack(null);
            Assert.AreSame(group.GetSpline(0).nodes[2], follower.node);
            Assert.AreEqual(1, ErrorLog.Count(), ErrorLog.Text());
        }
    }
}
