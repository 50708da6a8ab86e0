using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class QuaternionMatrixTests
    {
        static readonly Quaternion[] Rotations = {
            Quaternion.identity,
            new Quaternion(0.1f, 0.2f, 0.3f, 0.927362f),
            new Quaternion(-0.5f, 0.5f, -0.5f, 0.5f),
            new Quaternion(1f, 2f, 3f, 4f),
        };

        [Test]
        public void ProductsAndRotationsMatchTheNativeQuaternion()
        {
            Vector3 v = new Vector3(1.5f, -2f, 0.25f);
            foreach (Quaternion a in Rotations)
            {
                foreach (Quaternion b in Rotations)
                {
                    Quaternion ca = a, cb = b;
                    Quaternion native = NativeMath.QuaternionMultiply(ref ca, ref cb);
                    Assert.IsTrue(native.Equals(a * b), "product " + a + " * " + b);
                }
                Quaternion q = a;
                Same.Vector3(NativeMath.QuaternionRotate(ref q, ref v), a * v, 1e-5f, "rotate by " + a);
            }
        }

        [Test]
        public void IdentityIsNeutral()
        {
            Quaternion q = Rotations[1];
            Assert.IsTrue((Quaternion.identity * q).Equals(q));
            Assert.IsTrue((q * Quaternion.identity).Equals(q));
            Same.Vector3(new Vector3(1f, 2f, 3f), Quaternion.identity * new Vector3(1f, 2f, 3f), "identity * v");
        }

        [Test]
        public void AngleAxisNormalisesTheAxisAndRefusesAShortOne()
        {
            Quaternion expected = new Quaternion(0f, 0f, 0.7071068f, 0.7071068f);
            Same.Quaternion(expected, Quaternion.AngleAxis(90f, new Vector3(0f, 0f, 1f)), 1e-7f, "unit axis");
            Same.Quaternion(expected, Quaternion.AngleAxis(90f, new Vector3(0f, 0f, 2f)), 1e-7f, "long axis");
            Assert.IsTrue(Quaternion.identity.Equals(Quaternion.AngleAxis(45f, Vector3.zero)));
        }

        [Test]
        public void EulerConventionAndRoundTrip()
        {
            Same.Vector3(new Vector3(0f, -1f, 0f), Quaternion.Euler(90f, 0f, 0f) * Vector3.forward, 1e-6f, "x 90");
            Same.Vector3(new Vector3(1f, 0f, 0f), Quaternion.Euler(0f, 90f, 0f) * Vector3.forward, 1e-6f, "y 90");
            Same.Vector3(new Vector3(10f, 20f, 30f), Quaternion.Euler(10f, 20f, 30f).eulerAngles, 1e-3f, "round trip");
            Same.Vector3(Vector3.zero, Quaternion.Internal_ToEulerRad(new Quaternion(0f, 0f, 0f, 0f)), "zero quaternion");
        }

        [Test]
        public void InterpolationClampsAndTakesTheShorterArc()
        {
            Quaternion from = Quaternion.identity;
            Quaternion to = Quaternion.AngleAxis(90f, Vector3.up);
            Quaternion negated = new Quaternion(-to.x, -to.y, -to.z, -to.w);
            Same.Quaternion(from, Quaternion.Slerp(from, to, -1f), 1e-6f, "slerp -1");
            Same.Quaternion(to, Quaternion.Slerp(from, to, 2f), 1e-6f, "slerp 2");
            Same.Quaternion(from, Quaternion.Lerp(from, to, -1f), 1e-6f, "lerp -1");
            Same.Quaternion(to, Quaternion.Lerp(from, negated, 2f), 1e-6f, "lerp 2 flips");
            Quaternion q = new Quaternion(1f, 2f, 3f, 4f);
            Quaternion minus = new Quaternion(-1f, -2f, -3f, -4f);
            float n = Mathf.Sqrt(30f);
            Same.Quaternion(new Quaternion(1f / n, 2f / n, 3f / n, 4f / n), Quaternion.Lerp(q, minus, 0.5f), 1e-6f, "q, -q");
        }

        [Test]
        public void InverseComparisonAndAngle()
        {
            Assert.IsTrue(new Quaternion(-1f, -2f, -3f, 4f).Equals(Quaternion.Inverse(new Quaternion(1f, 2f, 3f, 4f))));
            Quaternion q = Rotations[1];
            Quaternion minus = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            Assert.IsTrue(q != minus);
            Assert.AreEqual(0f, Quaternion.Angle(q, minus), 1e-3f);
            Assert.IsTrue(new Quaternion(0f, 0f, 0f, 0f) != Quaternion.identity);
            Assert.Throws<IndexOutOfRangeException>(() => { float f = q[4]; });
        }

        [Test]
        public void LookRotationLogsOnlyForAZeroForward()
        {
            LogProbe.LogStart();
            try
            {
                Assert.IsTrue(Quaternion.identity.Equals(Quaternion.LookRotation(Vector3.zero, Vector3.up)));
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Assert.AreEqual("Look rotation viewing vector is zero", LogProbe.LogEntryMessage(0));
                Quaternion up = Quaternion.LookRotation(Vector3.up, Vector3.up);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Same.Vector3(Vector3.up, up * Vector3.forward, 1e-6f, "forward onto up");
                Same.Vector3(new Vector3(0f, 0f, -1f),
                             Quaternion.LookRotation(new Vector3(0f, 0f, -3f)) * Vector3.forward, 1e-6f, "back");
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        static Matrix4x4 Sample()
        {
            return Same.MatrixOf(1f, 2f, 0.5f, 0f, -1f, 3f, 0.25f, 0f, 0f, 1f, 2f, 0f, 4f, -5f, 6f, 1f);
        }

        [Test]
        public void ProductsAndTransformsMatchTheNativeMatrix()
        {
            Matrix4x4 a = Sample();
            Matrix4x4 b = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Rotations[1], new Vector3(2f, 1f, 0.5f));
            Same.Matrix(NativeMath.MatrixMultiply(ref a, ref b), a * b, 1e-5f, "a * b");
            Vector3 p = new Vector3(0.5f, -1f, 2f);
            Same.Vector3(NativeMath.MatrixMultiplyPoint3x4(ref a, ref p), a.MultiplyPoint3x4(p), 1e-6f, "point");
            Same.Vector3(NativeMath.MatrixMultiplyVector(ref a, ref p), a.MultiplyVector(p), 1e-6f, "vector");
            Same.Vector3(a.MultiplyPoint3x4(p), a.MultiplyPoint(p), 1e-6f, "affine point");
            Same.Matrix(a, Matrix4x4.identity * a, 0f, "identity * a");
            Same.Vector3(p, Matrix4x4.identity.MultiplyPoint(p), "identity point");
        }

        [Test]
        public void InverseAndTRS()
        {
            Matrix4x4 m = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Rotations[2], new Vector3(2f, 2f, 2f));
            Same.Matrix(Matrix4x4.identity, m * m.inverse, 1e-5f, "m * inverse");
            Same.Vector3(new Vector3(1f, 2f, 3f), (Vector3)m.GetColumn(3), "translation");
            Matrix4x4 zero = new Matrix4x4();
            Same.Matrix(zero, Matrix4x4.Inverse(zero), 0f, "singular stays");
            Same.Matrix(Matrix4x4.identity, Matrix4x4.identity.inverse, 0f, "identity");
            Matrix4x4 set = new Matrix4x4();
            set.SetTRS(new Vector3(1f, 2f, 3f), Rotations[2], new Vector3(2f, 2f, 2f));
            Assert.IsTrue(set == m);
        }

        [Test]
        public void IndexersComparisonAndDegenerateInput()
        {
            Matrix4x4 m = Sample();
            Assert.AreEqual(m[4], m[4, 0]);
            Assert.AreEqual(m[1, 2], m[9]);
            Assert.Throws<IndexOutOfRangeException>(() => { float f = m[16]; });
            Assert.Throws<IndexOutOfRangeException>(() => m.GetColumn(4));
            Matrix4x4 nan = m;
            nan[5] = float.NaN;
            Matrix4x4 copy = nan;
            Assert.IsFalse(nan == copy);
            Assert.IsTrue(nan != copy);
            Assert.IsTrue(nan.Equals(nan));
            Matrix4x4 flat = Matrix4x4.identity;
            flat.SetRow(3, Vector4.zero);
            Vector3 p = flat.MultiplyPoint(new Vector3(1f, 1f, 1f));
            Assert.IsTrue(float.IsInfinity(p.x) || float.IsNaN(p.x));
        }
    }
}
