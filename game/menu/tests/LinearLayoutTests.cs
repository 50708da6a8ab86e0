using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class LinearLayoutTests
    {
        GameObject root;
        LinearLayout layout;

        [SetUp]
        public void Begin()
        {
            root = new GameObject("row");
            foreach (string name in new[] { "c", "a", "b" })
            {
                var child = new GameObject(name);
                child.transform.parent = root.transform;
                child.transform.localPosition = new Vector3(5f, 5f, 0f);
            }
            layout = root.AddComponent<LinearLayout>();
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(root);
            Frames.Run(1);
        }

        float[] Coords(int axisIndex)
        {
            var result = new float[3];
            foreach (string name in new[] { "a", "b", "c" })
            {
                Vector3 p = root.transform.Find(name).localPosition;
                result[name[0] - 'a'] = axisIndex == 0 ? p.x : p.y;
            }
            return result;
        }

        // Coordinates of a, b and c along the axis.
        [TestCase(0, 1, 1, 1, new[] { 0f, 100f, 200f })]
        [TestCase(0, -1, 1, 1, new[] { 0f, -100f, -200f })]
        [TestCase(1, 0, 1, 1, new[] { -100f, 0f, 100f })]
        [TestCase(0, 1, 0, 1, new[] { 0f, 40f, 80f })]
        // Children without renderers measure 0 and pack with only the gap.
        [TestCase(0, 1, 1, 2, new[] { 0f, 100f, 200f })]
        [TestCase(0, 1, 0, 2, new[] { 0f, 40f, 80f })]
        public void ChildrenAreLaidOutByName(int axis, int direction, int mode, int sizing, float[] expected)
        {
            layout.axis = axis;
            layout.direction = direction;
            layout.mode = mode;
            layout.sizing = sizing;
            layout.length = 120f;
            Frames.Run(1);
            Assert.AreEqual(5f, root.transform.Find("a").localPosition.x);

            layout.dirty = true;
            Frames.Run(1);
            Assert.IsFalse(layout.dirty);
            float[] coords = Coords(axis);
            for (int i = 0; i < 3; ++i)
                Assert.AreEqual(expected[i], coords[i], 1e-4f);
        }

        [Test]
        public void AnUnknownAxisFallsBackToXAndAnUnknownModePlacesNothing()
        {
            layout.axis = 4;
            layout.dirty = true;
            layout.Layout();
            Assert.AreEqual(Vector3.right, layout.axisVector);
            Assert.AreEqual(200f, root.transform.Find("c").localPosition.x);

            layout.mode = 3;
            layout.sortDescending = true;
            layout.dirty = true;
            layout.Layout();
            Assert.AreEqual(200f, root.transform.Find("c").localPosition.x);
        }
    }
}
