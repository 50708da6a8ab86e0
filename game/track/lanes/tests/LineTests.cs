using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class LineTests
    {
        static void AssertPoint(Vector3 expected, Vector3 actual)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-5f, "x");
            Assert.AreEqual(expected.y, actual.y, 1e-5f, "y");
            Assert.AreEqual(expected.z, actual.z, 1e-5f, "z");
        }

        [Test]
        public void ClosestPointOnALineIsTheFootOfThePerpendicular()
        {
            var line = Line.FromPoints(new Vector3(1, 0, 0), new Vector3(3, 0, 0));
            AssertPoint(new Vector3(5, 0, 0), line.ClosestPoint(new Vector3(5, 4, -2)));
            AssertPoint(new Vector3(-7, 0, 0), line.ClosestPoint(new Vector3(-7, 1, 0)));
        }

        [Test]
        public void AZeroDirectionGivesNaNCoordinates()
        {
            var line = new Line(new Vector3(1, 2, 3), Vector3.zero);
            Vector3 p = line.ClosestPoint(new Vector3(4, 5, 6));
            Assert.IsTrue(float.IsNaN(p.x) && float.IsNaN(p.y) && float.IsNaN(p.z));
        }

        [Test]
        public void SignedDistanceIsNegativeUnlessAhead()
        {
            var line = new Line(new Vector3(0, 0, 0), new Vector3(0, 0, 2));
            Assert.AreEqual(5f, line.SignedDistance(new Vector3(0, 3, 4)), 1e-5f);
            Assert.AreEqual(-5f, line.SignedDistance(new Vector3(0, 3, -4)), 1e-5f);
            // Level with the origin counts as behind.
            Assert.AreEqual(-3f, line.SignedDistance(new Vector3(3, 0, 0)), 1e-5f);
        }

        [Test]
        public void SignedDistanceOfTheOriginIsNegativeZero()
        {
            var line = new Line(new Vector3(1, 1, 1), new Vector3(1, 0, 0));
            float d = line.SignedDistance(new Vector3(1, 1, 1));
            Assert.AreEqual(0f, d);
            Assert.IsTrue(float.IsNegativeInfinity(1f / d), "expected -0");
        }

        static object[] SegmentCases()
        {
            return new object[]
            {
                new object[] { "beside the middle", new Vector3(5, 3, 0), new Vector3(5, 0, 0) },
                new object[] { "beyond end", new Vector3(14, 1, 0), new Vector3(10, 0, 0) },
                new object[] { "before start", new Vector3(-3, -1, 0), new Vector3(0, 0, 0) },
                new object[] { "on start", new Vector3(0, 0, 0), new Vector3(0, 0, 0) },
            };
        }

        [TestCaseSource("SegmentCases")]
        public void SegmentClosestPoint(string what, Vector3 p, Vector3 expected)
        {
            var segment = new LineSegment(new Vector3(0, 0, 0), new Vector3(10, 0, 0));
            AssertPoint(expected, segment.ClosestPoint(p));
        }

        [Test]
        public void ADegenerateSegmentAnswersItsEnd()
        {
            var a = new Vector3(2, 2, 2);
            var segment = new LineSegment(a, a);
            Vector3 foot = Line.FromPoints(a, a).ClosestPoint(new Vector3(5, 0, 0));
            Assert.IsFalse(segment.Contains(foot));
            Vector3 p = segment.ClosestPoint(new Vector3(5, 0, 0));
            AssertPoint(a, p);
        }

        [Test]
        public void ContainsAcceptsPointsWithinTheTolerance()
        {
            var segment = new LineSegment(new Vector3(0, 0, 0), new Vector3(10, 0, 0));
            Assert.IsTrue(segment.Contains(new Vector3(4, 0, 0)));
            Assert.IsTrue(segment.Contains(new Vector3(5, 0.0005f, 0)));
            Assert.IsFalse(segment.Contains(new Vector3(5, 0.1f, 0)));
            Assert.IsFalse(segment.Contains(new Vector3(11, 0, 0)));
        }
    }
}
