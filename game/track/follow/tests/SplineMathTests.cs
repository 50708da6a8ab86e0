using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class SplineMathTests
    {
        const float Tolerance = 1e-4f;

        static void AreClose(Vector3 expected, Vector3 actual)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(Tolerance), "expected " + expected + " got " + actual);
        }

        static void AreClose(Quaternion expected, Quaternion actual)
        {
            for (int i = 0; i < 4; ++i)
                Assert.AreEqual(expected[i], actual[i], Tolerance, "component " + i);
        }

        [Test]
        public void PositionRunsFromTheSecondToTheThirdPoint()
        {
            var bent = new[] { new Vector3(-3f, 1f, 0f), new Vector3(0f, 0f, 0f), new Vector3(2f, 5f, 1f), new Vector3(7f, -2f, 4f) };
            AreClose(bent[1], SplineMath.GetPosition(0f, bent));
            AreClose(bent[2], SplineMath.GetPosition(1f, bent));
        }

        [Test]
        public void CollinearEvenPointsGiveTheLineAtConstantSpeed()
        {
            var line = new[] { new Vector3(0f, 0f, -10f), Vector3.zero, new Vector3(0f, 0f, 10f), new Vector3(0f, 0f, 20f) };
            foreach (float t in new[] { 0.1f, 0.25f, 0.5f, 0.8f, 1.5f })
                AreClose(new Vector3(0f, 0f, 10f * t), SplineMath.GetPosition(t, line));
        }

        [Test]
        public void SlerpOfARotationWithItselfIsThatRotation()
        {
            Quaternion q = Quaternion.Euler(20f, 70f, -35f);
            foreach (float t in new[] { 0f, 0.3f, 0.5f, 1f })
                AreClose(q, SplineMath.SplineSlerp(q, q, t));
        }

        [Test]
        public void SlerpOfOppositeRotationsTakesThePerpendicularBranch()
        {
            var q = new Quaternion(0.1f, 0.2f, 0.3f, Mathf.Sqrt(1f - 0.14f));
            var minus = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            foreach (float t in new[] { 0f, 0.5f, 1f })
            {
                float p = Mathf.Sin((1f - t) * 3.1415927f * 0.5f);
                float s = Mathf.Sin(t * 3.1415927f * 0.5f);
                Quaternion r = SplineMath.SplineSlerp(q, minus, t);
                AreClose(new Quaternion(p * q.x - s * q.y, p * q.y + s * q.x, p * q.z - s * q.w, q.z), r);
            }
        }

        [Test]
        public void SlerpBetweenDistinctRotationsFollowsTheArc()
        {
            Quaternion a = Quaternion.identity;
            Quaternion b = Quaternion.AngleAxis(90f, Vector3.up);
            AreClose(Quaternion.AngleAxis(45f, Vector3.up), SplineMath.SplineSlerp(a, b, 0.5f));
            // No shorter-arc flip: the negated target is reached as given.
            var negated = new Quaternion(-b.x, -b.y, -b.z, -b.w);
            AreClose(negated, SplineMath.SplineSlerp(a, negated, 1f));
        }

        [Test]
        public void LogAndExpOfTheIdentity()
        {
            AreClose(new Quaternion(0f, 0f, 0f, 0f), SplineMath.QuatLog(Quaternion.identity));
            AreClose(Quaternion.identity, SplineMath.QuatExp(0f, 0f, 0f));
            Quaternion turn = Quaternion.AngleAxis(60f, new Vector3(1f, 2f, -1f).normalized);
            Quaternion log = SplineMath.QuatLog(turn);
            AreClose(turn, SplineMath.QuatExp(log.x, log.y, log.z));
            AreClose(new Quaternion(-turn.x, -turn.y, -turn.z, turn.w), SplineMath.Conjugate(turn));
        }

        [Test]
        public void SquadThroughOneAxisStaysOnItsRotations()
        {
            Quaternion q0 = Quaternion.AngleAxis(0f, Vector3.up);
            Quaternion q1 = Quaternion.AngleAxis(30f, Vector3.up);
            Quaternion q2 = Quaternion.AngleAxis(60f, Vector3.up);
            Quaternion q3 = Quaternion.AngleAxis(90f, Vector3.up);
            Quaternion s1 = SplineMath.SquadControlPoint(q0, q1, q2);
            Quaternion s2 = SplineMath.SquadControlPoint(q1, q2, q3);
            AreClose(q1, s1);
            AreClose(q1, SplineMath.Squad(0f, q1, q2, s1, s2));
            AreClose(q2, SplineMath.Squad(1f, q1, q2, s1, s2));
            AreClose(Quaternion.AngleAxis(45f, Vector3.up), SplineMath.Squad(0.5f, q1, q2, s1, s2));
        }

        [Test]
        public void ClosestPointOnRayStopsAtTheStartButNotAtTheEnd()
        {
            var a = new Vector3(0f, 0f, 0f);
            var b = new Vector3(0f, 0f, 10f);
            AreClose(a, SplineMath.ClosestPointOnRay(a, b, new Vector3(3f, 0f, -5f)));
            AreClose(new Vector3(0f, 0f, 4f), SplineMath.ClosestPointOnRay(a, b, new Vector3(3f, 1f, 4f)));
            AreClose(new Vector3(0f, 0f, 25f), SplineMath.ClosestPointOnRay(a, b, new Vector3(-2f, 0f, 25f)));
        }
    }

    [TestFixture]
    public class SplineControlPointTests
    {
        LaneBuilder build;

        [SetUp]
        public void Begin()
        {
            build = new LaneBuilder();
            LaneServices.Reset();
        }

        [TearDown]
        public void End()
        {
            LaneServices.Reset();
            build.DestroyAll();
        }

        static void AreClose(Vector3 expected, Vector3 actual)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(1e-4f), "expected " + expected + " got " + actual);
        }

        [Test]
        public void ControlPointsReachIntoNeighbouringSections()
        {
            SplineGroup first = build.Group("first", 2, 6, 0f);
            SplineGroup second = build.Group("second", 2, 6, 60f);
            first.SetNext(second);
            Spline lane = first.GetSpline(1);
            Spline after = second.GetSpline(1);

            Vector3[] middle = SplineMath.GetControlPositions(lane.nodes[2]);
            AreClose(lane.nodes[1].Position, middle[0]);
            AreClose(lane.nodes[3].Position, middle[2]);
            AreClose(lane.nodes[4].Position, middle[3]);

            Vector3[] secondToLast = SplineMath.GetControlPositions(lane.nodes[4]);
            AreClose(lane.nodes[5].Position, secondToLast[2]);
            AreClose(after.nodes[0].Position, secondToLast[3]);

            Vector3[] last = SplineMath.GetControlPositions(lane.nodes[5]);
            AreClose(after.nodes[0].Position, last[2]);
            AreClose(after.nodes[1].Position, last[3]);

            Vector3[] entry = SplineMath.GetControlPositions(after.nodes[0]);
            AreClose(lane.nodes[5].Position, entry[0]);
        }

        [Test]
        public void TheOldestSectionsFirstNodeStartsOneStepBehindItself()
        {
            SplineGroup group = build.Group("only", 1, 4, 0f);
            SplineNode first = group.GetSpline(0).nodes[0];
            first.transform.rotation = Quaternion.AngleAxis(90f, Vector3.up);
            Vector3[] p = SplineMath.GetControlPositions(first);
            AreClose(first.Position - first.transform.forward, p[0]);
            Quaternion[] q = SplineMath.GetControlRotations(first);
            Assert.AreEqual(Quaternion.identity, q[0]);
        }

        [Test]
        public void ALaneEndWithoutAFollowingSectionContinuesInALine()
        {
            SplineGroup group = build.Group("only", 1, 4, 0f);
            Spline lane = group.GetSpline(0);
            Vector3[] last = SplineMath.GetControlPositions(lane.nodes[3]);
            AreClose(new Vector3(0f, 0f, 40f), last[2]);
            AreClose(new Vector3(0f, 0f, 50f), last[3]);
            Vector3[] before = SplineMath.GetControlPositions(lane.nodes[2]);
            AreClose(new Vector3(0f, 0f, 40f), before[3]);
            // Along a straight lane with the nodes' own rotations the
            // rotation stays put wherever the control set ends.
            AreClose(Vector3.forward, SplineMath.GetRotation(lane.nodes[3], 0.5f) * Vector3.forward);
        }
    }
}
