using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class ColorRectBoundsTests
    {
        [Test]
        public void ColorArithmeticMatchesTheNativeFourFloatVector()
        {
            Color a = new Color(0.25f, 0.5f, 1.5f, 0.75f);
            Color b = new Color(-1f, 0.125f, 0.3f, 1f);
            Vector4 va = a, vb = b;
            Assert.IsTrue(((Color)NativeMath.Vector4Scale(ref va, 2.5f)).Equals(a * 2.5f));
            Assert.IsTrue(((Color)NativeMath.Vector4Lerp(ref va, ref vb, 0.3f)).Equals(Color.Lerp(a, b, 0.3f)));
            Assert.AreEqual(va.GetHashCode(), a.GetHashCode());
        }

        [Test]
        public void ColorRules()
        {
            Assert.AreEqual(1f, new Color(1f, 0.5f, 0f).a);
            Assert.AreEqual(0f, Color.clear.a);
            Assert.IsTrue(new Color(2f, 2f, 2f, 2f).Equals(Color.white * 2f));
            Assert.IsTrue(Color.gray.Equals(Color.grey));
            Assert.IsFalse(Color.red != Color.red);
            Assert.IsTrue(Color.white.Equals(Color.Lerp(Color.black, Color.white, 2f)));
            Assert.IsTrue(Color.black.Equals(Color.Lerp(Color.black, Color.white, -1f)));
            Assert.AreEqual(235f / 255f, Color.yellow.g);
        }

        [Test]
        public void Color32ConversionsTruncate()
        {
            Color32 c = new Color(1.5f, -1f, 0.5f, float.NaN);
            Assert.AreEqual(new byte[] { 255, 0, 127, 0 }, new byte[] { c.r, c.g, c.b, c.a });
            Color back = new Color32(255, 0, 128, 255);
            Assert.IsTrue(new Color(1f, 0f, 0.5019608f, 1f).Equals(back));
            Assert.AreEqual(254, ((Color32)new Color(0.999f, 0f, 0f, 0f)).r);
            Assert.AreEqual("RGBA(255, 0, 128, 255)", new Color32(255, 0, 128, 255).ToString());
        }

        [TestCase(10f, 5f, false)]
        [TestCase(0f, 0f, true)]
        [TestCase(5f, 10f, false)]
        [TestCase(9.99f, 9.99f, true)]
        [TestCase(-0.01f, 5f, false)]
        public void RectContainsItsLeftAndBottomEdgesOnly(float x, float y, bool inside)
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.AreEqual(inside, r.Contains(new Vector2(x, y)));
            Assert.AreEqual(inside, r.Contains(new Vector3(x, y, 99f)));
        }

        [Test]
        public void RectRules()
        {
            Assert.IsFalse(new Rect(0f, 0f, -10f, 10f).Contains(new Vector2(-5f, 5f)));
            Rect m = Rect.MinMaxRect(1f, 2f, 4f, 6f);
            Assert.IsTrue(m == new Rect(1f, 2f, 3f, 4f));
            Assert.AreEqual(new Vector2(2.5f, 4f), m.center);
            Assert.IsFalse(new Rect(1f, 2f, 3f, 4f) == new Rect(1f, 2f, 3f, 4.000001f));
            Assert.IsTrue(new Rect(1f, 2f, 3f, 4f) != new Rect(1f, 2f, 3f, 4.000001f));
            Assert.AreEqual(7f, m.xMax + 3f);
            Assert.IsTrue(new Rect(m).Equals(m));
        }

        [Test]
        public void BoundsCornersMatchTheNativeBox()
        {
            Bounds b = new Bounds(new Vector3(1f, -2f, 0.5f), new Vector3(2f, 4f, 6f));
            Same.Vector3(NativeMath.BoundsCorner(ref b, 0), b.min, "min");
            Same.Vector3(NativeMath.BoundsCorner(ref b, 7), b.max, "max");
            Vector3 outside = new Vector3(5f, 0f, 0f);
            Vector3 d = Vector3.Max(Vector3.zero, Vector3.Max(b.min - outside, outside - b.max));
            Assert.AreEqual(NativeMath.BoundsSqrDistance(ref b, ref outside), d.sqrMagnitude);
        }

        [Test]
        public void BoundsRules()
        {
            Bounds b = new Bounds(Vector3.zero, new Vector3(2f, 4f, 6f));
            Same.Vector3(new Vector3(1f, 2f, 3f), b.max, "max");
            Same.Vector3(new Vector3(2f, 4f, 6f), b.size, "size");
            Bounds e = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            e.Encapsulate(new Vector3(5f, 0f, 0f));
            Same.Vector3(new Vector3(-1f, -1f, -1f), e.min, "min");
            Same.Vector3(new Vector3(5f, 1f, 1f), e.max, "max");
            Same.Vector3(new Vector3(2f, 0f, 0f), e.center, "center");
            Same.Vector3(new Vector3(3f, 1f, 1f), e.extents, "extents");
            Bounds copy = e;
            Assert.IsTrue(e == copy);
            Assert.IsTrue(e.Equals(e));
        }

        [Test]
        public void RaysAndPlanes()
        {
            Vector3 p = new Vector3(1f, 2f, 3f);
            Ray ray = new Ray(p, new Vector3(0f, 0f, 5f));
            Same.Vector3(Vector3.forward, ray.direction, "direction");
            Same.Vector3(Vector3.zero, new Ray(p, Vector3.zero).direction, "zero direction");
            Same.Vector3(new Vector3(1f, 2f, 5f), ray.GetPoint(2f), "point");

            Plane plane = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 1f, 0f));
            Same.Vector3(Vector3.up, plane.normal, "normal");
            Assert.AreEqual(-2f, plane.distance);
            float enter;
            Assert.IsFalse(plane.Raycast(new Ray(Vector3.zero, Vector3.right), out enter));
            Assert.AreEqual(0f, enter);
            Assert.IsTrue(plane.Raycast(new Ray(Vector3.zero, Vector3.up), out enter));
            Assert.AreEqual(2f, enter);
            Assert.IsFalse(plane.Raycast(new Ray(new Vector3(0f, 2f, 0f), Vector3.up), out enter));
            Assert.AreEqual(0f, enter);
            Plane flat = new Plane(Vector3.zero, p);
            Assert.AreEqual(0f, flat.distance);
            Assert.IsFalse(flat.Raycast(new Ray(Vector3.zero, Vector3.up), out enter));
        }
    }
}
