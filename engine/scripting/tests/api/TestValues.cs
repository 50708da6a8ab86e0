using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Exact comparisons of value types field by field, with readable failures.
    internal static class Same
    {
        public static void Vector3(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, what + ".x");
            Assert.AreEqual(expected.y, actual.y, what + ".y");
            Assert.AreEqual(expected.z, actual.z, what + ".z");
        }

        public static void Vector3(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + ".x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + ".y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + ".z");
        }

        public static void Quaternion(Quaternion expected, Quaternion actual, float tolerance, string what)
        {
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(expected[i], actual[i], tolerance, what + "[" + i + "]");
        }

        public static void Matrix(Matrix4x4 expected, Matrix4x4 actual, float tolerance, string what)
        {
            for (int i = 0; i < 16; i++)
                Assert.AreEqual(expected[i], actual[i], tolerance, what + "[" + i + "]");
        }

        public static Matrix4x4 MatrixOf(params float[] storage)
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; i++)
                m[i] = storage[i];
            return m;
        }
    }
}
