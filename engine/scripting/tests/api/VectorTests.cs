using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class VectorTests
    {
        static readonly float[][] Pairs = {
            new float[] { 1f, 2f, 3f, -4f, 0.5f, 8f, 2f },
            new float[] { 0.1f, -0.2f, 1e-3f, 3e4f, -7.25f, 0.125f, -1.5f },
            new float[] { 0f, 0f, 0f, 1f, 1f, 1f, 0.3333f },
        };

        [Test]
        public void ArithmeticMatchesTheNativeVector()
        {
            foreach (float[] p in Pairs)
            {
                Vector3 a = new Vector3(p[0], p[1], p[2]);
                Vector3 b = new Vector3(p[3], p[4], p[5]);
                float s = p[6];
                Same.Vector3(NativeMath.Vector3Combine(ref a, ref b, s), a + b * s - a / 2f, "combine");
                Assert.AreEqual(NativeMath.Vector3Dot(ref a, ref b), Vector3.Dot(a, b));
                Assert.AreEqual(NativeMath.Vector3Magnitude(ref a), a.magnitude);
                Vector4 a4 = new Vector4(p[0], p[1], p[2], p[3]);
                Vector4 b4 = new Vector4(p[4], p[5], p[6], p[0]);
                Assert.AreEqual(NativeMath.Vector4Scale(ref a4, s), a4 * s);
                Vector4 lerp = NativeMath.Vector4Lerp(ref a4, ref b4, 0.25f);
                Assert.IsTrue(lerp.Equals(Vector4.Lerp(a4, b4, 0.25f)), "lerp " + lerp);
            }
        }

        [TestCase(1e-6f, 0f, 0f, 0f, 0f, 0f)]
        [TestCase(3f, 4f, 0f, 0.6f, 0.8f, 0f)]
        [TestCase(float.NaN, 1f, 0f, 0f, 0f, 0f)]
        public void Normalisation(float x, float y, float z, float ex, float ey, float ez)
        {
            Same.Vector3(new Vector3(ex, ey, ez), new Vector3(x, y, z).normalized, "normalized");
            Vector2 v2 = new Vector2(x, y);
            v2.Normalize();
            Assert.AreEqual(new Vector2(ex, ey).x, v2.x, 1e-7f);
        }

        [Test]
        public void ApproximateEqualityIsStrictAndOrderedWhileEqualsIsExact()
        {
            Assert.IsFalse(new Vector3(1e-5f, 0f, 0f) == Vector3.zero);
            Assert.IsTrue(new Vector3(9e-6f, 0f, 0f) == Vector3.zero);
            Assert.IsFalse(new Vector3(9e-6f, 0f, 0f).Equals(Vector3.zero));

            Vector3 nan = new Vector3(float.NaN, 0f, 0f);
            Vector3 copy = nan;
            Assert.IsFalse(nan == copy);
            Assert.IsFalse(nan != copy);
            Assert.IsTrue(nan.Equals(nan));

            Vector3 negativeZero = new Vector3(-0f, 0f, 0f);
            Assert.IsTrue(Vector3.zero.Equals(negativeZero));
            Assert.AreNotEqual(Vector3.zero.GetHashCode(), negativeZero.GetHashCode());
            Assert.IsFalse(Vector3.zero.Equals(null));
            Assert.IsFalse(Vector3.zero.Equals(Vector4.zero));
        }

        [TestCase(0f, 0f, 0f, 1f, 0f, 0f, 90f)]
        [TestCase(1f, 0f, 0f, 1f, 0f, 0f, 0f)]
        [TestCase(1f, 0f, 0f, -1f, 0f, 0f, 180f)]
        [TestCase(1f, 0f, 0f, 0f, 3f, 0f, 90f)]
        public void Angle(float ax, float ay, float az, float bx, float by, float bz, float degrees)
        {
            Assert.AreEqual(degrees, Vector3.Angle(new Vector3(ax, ay, az), new Vector3(bx, by, bz)), 1e-4f);
        }

        [Test]
        public void ProjectLerpAndConversions()
        {
            Same.Vector3(Vector3.zero, Vector3.Project(new Vector3(1f, 2f, 3f), Vector3.zero), "project on zero");
            Same.Vector3(new Vector3(0f, 2f, 0f), Vector3.Project(new Vector3(1f, 2f, 3f), new Vector3(0f, 5f, 0f)), "project");
            Vector3 from = new Vector3(1f, 2f, 3f), to = new Vector3(-1f, 0f, 5f);
            Same.Vector3(to, Vector3.Lerp(from, to, 2f), "lerp 2");
            Same.Vector3(from, Vector3.Lerp(from, to, -1f), "lerp -1");
            Same.Vector3(new Vector3(1f, 2f, 0f), (Vector3)new Vector2(1f, 2f), "2 to 3");
            Assert.AreEqual(new Vector2(1f, 2f), (Vector2)new Vector3(1f, 2f, 3f));
            Assert.AreEqual(new Vector4(1f, 2f, 3f, 0f), (Vector4)new Vector3(1f, 2f, 3f));
        }

        [Test]
        public void IndexersRefuseOutOfRange()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            Assert.AreEqual(3f, v[2]);
            Assert.Throws<IndexOutOfRangeException>(() => { float f = v[3]; });
            Assert.Throws<IndexOutOfRangeException>(() => { float f = v[-1]; });
            Assert.AreEqual(4f, new Vector4(1f, 2f, 3f, 4f)[3]);
            Assert.Throws<IndexOutOfRangeException>(() => { float f = new Vector2(1f, 2f)[2]; });
        }

        [Test]
        public void SlerpGoesThroughTheEngineAndClampsT()
        {
            Vector3 from = new Vector3(1f, 0f, 0f), to = new Vector3(0f, 2f, 0f);
            Same.Vector3(to, Vector3.Slerp(from, to, 3f), 1e-6f, "t 3");
            Same.Vector3(from, Vector3.Slerp(from, to, -1f), 1e-6f, "t -1");
            Vector3 half = Vector3.Slerp(from, to, 0.5f);
            Assert.AreEqual(1.5f, half.magnitude, 1e-5f);
            Assert.AreEqual(45f, Vector3.Angle(from, half), 1e-3f);
        }

        [Test]
        public void ToStringUsesTheEngineFormat()
        {
            Assert.AreEqual("(1.0, 2.5)", new Vector2(1f, 2.5f).ToString());
            Assert.AreEqual("(1.0, -2.0, 0.5)", new Vector3(1f, -2f, 0.5f).ToString());
            Assert.AreEqual("(1.0, 2.0, 3.0, 4.0)", new Vector4(1f, 2f, 3f, 4f).ToString());
        }
    }
}
