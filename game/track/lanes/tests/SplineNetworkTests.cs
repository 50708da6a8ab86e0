using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SplineNetworkTests
    {
        LaneBuilder build;
        int sectionsEntered;
        readonly List<string> events = new List<string>();

        [SetUp]
        public void Begin()
        {
            build = new LaneBuilder();
            sectionsEntered = 0;
            events.Clear();
            EventBus.Clear();
            LaneServices.Reset();
            LaneServices.SectionEntered = () => ++sectionsEntered;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            LaneServices.Reset();
            EventBus.Clear();
            build.DestroyAll();
        }

        [Test]
        public void TheLastNodeWithoutANextGroupAnswersItselfOrLoops()
        {
            SplineGroup group = build.Group("section", 3, 4, 0f);
            Spline lane = group.GetSpline(1);
            SplineNode last = lane.GetLastNode();
            Assert.AreSame(last, last.GetNextNode(true, false));
            Assert.AreSame(lane.GetFirstNode(), last.GetNextNode(true, true));
            Assert.AreEqual(0, sectionsEntered);
            Assert.AreSame(lane.nodes[2], lane.nodes[1].GetNextNode(false, false));
        }

        [Test]
        public void CrossingIntoTheNextGroupKeepsTheLaneAndNotifiesOnce()
        {
            SplineGroup first = build.Group("first", 3, 4, 0f);
            SplineGroup second = build.Group("second", 3, 4, 40f);
            first.SetNext(second);
            Assert.AreSame(first, second.previous);

            SplineNode last = first.GetSpline(2).GetLastNode();
            Assert.AreSame(second.GetSpline(2).GetFirstNode(), last.GetNextNode(true, false));
            Assert.AreEqual(1, sectionsEntered);
            Assert.AreSame(second.GetSpline(2).GetFirstNode(), last.GetNextNode(true, false));
            Assert.AreSame(second.GetSpline(0).GetFirstNode(), first.GetSpline(0).GetLastNode().GetNextNode(true, false));
            Assert.AreEqual(1, sectionsEntered, "notified once per group");

            // Backwards across the junction.
            Assert.AreSame(first.GetSpline(2).GetLastNode(), second.GetSpline(2).GetFirstNode().GetPreviousNode());
            Assert.IsNull(first.GetSpline(2).GetFirstNode().GetPreviousNode());
        }

        [Test]
        public void GetSplineClampsTheId()
        {
            SplineGroup group = build.Group("section", 3, 2, 0f);
            var cases = new[] { new[] { -1, 0 }, new[] { 0, 0 }, new[] { 1, 1 }, new[] { 2, 2 }, new[] { 99, 2 } };
            foreach (int[] c in cases)
                Assert.AreEqual(c[1], group.GetSpline(c[0]).id, "asked " + c[0]);
        }

        [Test]
        public void AnEmptyGroupHasNoSpline()
        {
            SplineGroup group = build.Group("empty", 0, 0, 0f);
            Assert.IsNull(group.GetSpline(0));
        }

        [Test]
        public void CrossingToANarrowerSectionTakesItsLastLane()
        {
            SplineGroup first = build.Group("first", 3, 3, 0f);
            SplineGroup second = build.Group("second", 2, 3, 30f);
            first.SetNext(second);
            Assert.AreSame(second.GetSpline(1).GetFirstNode(), first.GetSpline(2).GetLastNode().GetNextNode(false, false));
        }

        [Test]
        public void ADestroyedNextGroupIsTreatedAsAbsent()
        {
            SplineGroup first = build.Group("first", 2, 3, 0f);
            SplineGroup second = build.Group("second", 2, 3, 30f);
            first.SetNext(second);
            Object.DestroyImmediate(second.gameObject);
            SplineNode last = first.GetSpline(1).GetLastNode();
            Assert.AreSame(last, last.GetNextNode(true, false));
            Assert.AreEqual(0, sectionsEntered);
            Assert.IsFalse(first.HasNext());
        }

        [Test]
        public void DestroyedLanesAndNodesAreNeverHandedOut()
        {
            SplineGroup first = build.Group("first", 3, 3, 0f);
            SplineGroup second = build.Group("second", 3, 3, 30f);
            first.SetNext(second);
            Object.DestroyImmediate(second.GetSpline(2).gameObject);
            // The clamp now ends at lane 1.
            Assert.AreEqual(1, second.GetSpline(2).id);
            Object.DestroyImmediate(second.GetSpline(1).nodes[0].gameObject);
            SplineNode last = first.GetSpline(1).GetLastNode();
            Assert.AreSame(last, last.GetNextNode(false, false), "a lane whose first node is gone does not continue");
            // The junction put the destroyed node at z 32.5, nearest to z 31.
            Assert.AreSame(second.GetSpline(1).nodes[1], Spline.FindNearestNode(first.GetSpline(1), new Vector3(4, 0, 31), false, false));
        }

        [Test]
        public void ConnectorAndSpurLanesLeadAcross()
        {
            SplineGroup first = build.Group("first", 2, 3, 0f);
            var connector = build.Lane<ConnectorSpline>(first, 2, 3, 0f);
            connector.targetId = 0;
            first.CollectSplines();
            SplineGroup second = build.Group("second", 2, 3, 30f);
            var spur = build.Lane<SpurSpline>(second, 2, 3, 30f);
            spur.sourceId = 1;
            second.CollectSplines();
            first.SetNext(second);

            Assert.AreSame(second.GetSpline(0).GetFirstNode(), connector.GetLastNode().GetNextNode(false, true));
            Assert.IsNull(spur.GetLastNode().GetNextNode(false, true), "a spur ends its route");
            Assert.AreSame(first.GetSpline(1).GetLastNode(), spur.GetFirstNode().GetPreviousNode());
        }

        [Test]
        public void ABranchWithoutAnEntryAnswersNoneAndBroadcastsNothing()
        {
            var branching = build.Group<BranchingSplineGroup>("branching", 2, 3, 0f);
            SplineGroup left = build.Group("left", 2, 3, 30f);
            branching.RegisterBranch(left, 0);
            branching.specialIds.Add(0);
            EventBus.AddListener(BranchingSplineGroup.BranchEntered, this, p => events.Add("branch " + p.Get<int>(0)));
            EventBus.AddListener(BranchingSplineGroup.SpecialBranchEntered, this, p => events.Add("special"));

            Assert.IsNull(branching.GetNextSpline(1, true));
            // A lane that answers no continuation keeps its runner on its last node.
            SplineNode last = branching.GetSpline(1).GetLastNode();
            Assert.AreSame(last, last.GetNextNode(true, false));
            CollectionAssert.IsEmpty(events);
            Assert.AreEqual(0, sectionsEntered);

            Assert.AreSame(left.GetSpline(0).GetFirstNode(), branching.GetSpline(0).GetLastNode().GetNextNode(true, false));
            CollectionAssert.AreEqual(new[] { "branch 0", "special" }, events);
            Assert.AreEqual(1, sectionsEntered);
        }

        [Test]
        public void FindNearestNodeTakesTheLaterOfTwoTies()
        {
            SplineGroup group = build.Group("section", 1, 3, 0f);
            Spline lane = group.GetSpline(0);
            // Halfway between the nodes at z 0 and z 10.
            Assert.AreSame(lane.nodes[1], Spline.FindNearestNode(lane, new Vector3(0, 0, 5), false, true));
        }

        [Test]
        public void FindNearestNodeSearchesOnAlongTheChain()
        {
            SplineGroup first = build.Group("first", 2, 3, 0f);
            SplineGroup second = build.Group("second", 2, 3, 30f);
            first.SetNext(second);
            var far = new Vector3(4, 0, 52);
            Assert.AreSame(second.GetSpline(1).nodes[2], Spline.FindNearestNode(first.GetSpline(1), far, false, false));
            Assert.AreSame(first.GetSpline(1).nodes[2], Spline.FindNearestNode(first.GetSpline(1), far, false, true));
        }

        [Test]
        public void ProjectionAtTheEndsOfTheRoute()
        {
            SplineGroup group = build.Group("section", 1, 3, 0f);
            Spline lane = group.GetSpline(0);

            SplineProjection atStart = Spline.ProjectOnSpline(lane, new Vector3(1, 0, 1));
            Assert.AreSame(lane.nodes[0], atStart.fromNode);
            Assert.AreSame(lane.nodes[1], atStart.toNode);
            Assert.AreEqual(1f, atStart.point.z, 1e-5f);
            Assert.AreEqual(0f, atStart.point.x, 1e-5f);

            // The last node's next node is itself: the previous segment wins.
            SplineProjection atEnd = Spline.ProjectOnSpline(lane, new Vector3(1, 0, 19));
            Assert.AreSame(lane.nodes[1], atEnd.fromNode);
            Assert.AreSame(lane.nodes[2], atEnd.toNode);
            Assert.AreEqual(19f, atEnd.point.z, 1e-5f);
        }

        [Test]
        public void ProjectionOnALoneNodeFails()
        {
            SplineGroup group = build.Group("section", 0, 0, 0f);
            var lane = build.Lane<SpurSpline>(group, 0, 1, 0f);
            group.CollectSplines();
            // A spur ends its route and no section lies before it.
            Assert.Throws<System.InvalidOperationException>(() =>
                Spline.ProjectOnSpline(lane, Vector3.zero));
        }

        [Test]
        public void AlignJunctionsMovesOnlyPlainLanesOfMoreThanTwoNodes()
        {
            SplineGroup first = build.Group("first", 2, 3, 0f);
            build.Lane<Spline>(first, 2, 2, 0f);
            first.CollectSplines();
            SplineGroup second = build.Group("second", 3, 3, 100f);
            first.SetNext(second);

            // Inner neighbours at z 10 and z 110: the gap is 100.
            Assert.AreEqual(35f, first.GetSpline(0).nodes[2].transform.position.z, 1e-4f);
            Assert.AreEqual(85f, second.GetSpline(0).nodes[0].transform.position.z, 1e-4f);
            Assert.AreEqual(10f, first.GetSpline(2).nodes[1].transform.position.z, 1e-4f, "two-node lane untouched");
            Assert.AreEqual(100f, second.GetSpline(2).nodes[0].transform.position.z, 1e-4f);
        }

        [Test]
        public void CollectSplinesOrdersByIdAndRemoveSplineRenames()
        {
            SplineGroup group = build.Group("section", 0, 0, 0f);
            build.Lane<Spline>(group, 2, 1, 0f);
            build.Lane<ConnectorSpline>(group, 0, 1, 0f);
            build.Lane<Spline>(group, 1, 1, 0f);
            group.CollectSplines();
            CollectionAssert.AreEqual(new[] { 0, 1, 2 }, group.splines.ConvertAll(s => s.id));
            group.RemoveSpline(1);
            CollectionAssert.AreEqual(new[] { "Connector1", "Lane2" }, group.splines.ConvertAll(s => s.gameObject.name));
        }
    }
}
