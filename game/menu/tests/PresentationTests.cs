using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PresentationTests
    {
        GameObject root;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            root = new GameObject("root");
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(root);
            Frames.Run(1);
            EventBus.Clear();
        }

        GameObject Child(string name)
        {
            var child = new GameObject(name);
            child.transform.parent = root.transform;
            child.transform.localPosition = new Vector3(-7f, -7f, 3f);
            return child;
        }

        // Expected (x, y) per child a..e.
        [TestCase(false, false, 2, new[] { 0f, 0f, 100f, 0f, 0f, 100f, 100f, 100f, 0f, 200f })]
        [TestCase(true, false, 2, new[] { 0f, 0f, 0f, 100f, 100f, 0f, 100f, 100f, 200f, 0f })]
        [TestCase(false, true, 2, new[] { 0f, 200f, 100f, 100f, 0f, 100f, 100f, 0f, 0f, 0f })]
        [TestCase(false, false, 0, new[] { 0f, 0f, 100f, 0f, 200f, 0f, 300f, 0f, 400f, 0f })]
        public void ChildrenLandOnTheGridByName(bool columnsFirst, bool descending, int lineLength, float[] expected)
        {
            var names = new[] { "c", "a", "e", "b", "d" };
            var children = new System.Collections.Generic.Dictionary<string, GameObject>();
            foreach (string name in names)
                children[name] = Child(name);
            ChildGridLayout grid = root.AddComponent<ChildGridLayout>();
            grid.lineLength = lineLength;
            grid.columnsFirst = columnsFirst;
            grid.descending = descending;
            Frames.Run(1);
            Assert.AreEqual(new Vector3(-7f, -7f, 3f), children["a"].transform.localPosition);

            grid.layoutRequested = true;
            Frames.Run(1);
            Assert.IsFalse(grid.layoutRequested);
            string[] sorted = { "a", "b", "c", "d", "e" };
            for (int k = 0; k < sorted.Length; ++k)
                Assert.AreEqual(new Vector3(expected[2 * k], expected[2 * k + 1], 0f), children[sorted[k]].transform.localPosition, sorted[k]);
        }

        [Test]
        public void KeepZLeavesEachChildsDepth()
        {
            GameObject child = Child("a");
            ChildGridLayout grid = root.AddComponent<ChildGridLayout>();
            grid.keepZ = true;
            grid.Layout();
            Assert.AreEqual(new Vector3(0f, 0f, 3f), child.transform.localPosition);
        }

        [Test]
        public void AShakeMovesOnlyTowardsNegativeOffsetsAndEndsWhereItWas()
        {
            var rest = new Vector3(1f, 2f, 3f);
            root.transform.localPosition = rest;
            ShakeOnEvent shake = root.AddComponent<ShakeOnEvent>();
            Frames.Run(1);
            EventBus.Broadcast(ShakeOnEvent.ShakeRequested, 0.1f, 0.5f);
            bool moved = false;
            int frames = 0;
            while (shake.shaking && frames < 100)
            {
                Frames.Run(1);
                ++frames;
                Vector3 offset = root.transform.localPosition - rest;
                foreach (float axis in new[] { offset.x, offset.y, offset.z })
                {
                    Assert.That(axis, Is.InRange(-0.1f - 1e-5f, 1e-5f));
                    moved |= axis < 0f;
                }
            }
            Assert.IsTrue(moved);
            Assert.AreEqual(0.5f / Frames.Step, frames, 1.0);
            Assert.AreEqual(rest, root.transform.localPosition);
        }

        [Test]
        public void AShortShakeRequestIsLoggedAndChangesNothing()
        {
            ShakeOnEvent shake = root.AddComponent<ShakeOnEvent>();
            Frames.Run(1);
            LogProbe.LogStart();
            try
            {
                EventBus.Broadcast(ShakeOnEvent.ShakeRequested, 0.1f);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.IsFalse(shake.shaking);
        }

        [Test]
        public void AToggleSwapsItsTwoLooks()
        {
            ToggleButton toggle = root.AddComponent<ToggleButton>();
            toggle.enabledObject = Child("on");
            toggle.disabledObject = Child("off");
            toggle.Disable(false);
            Assert.IsFalse(toggle.enabledObject.activeSelf);
            Assert.IsTrue(toggle.disabledObject.activeSelf);
            toggle.Enable(true);
            Assert.IsTrue(toggle.enabledObject.activeSelf);
            Assert.IsFalse(toggle.disabledObject.activeSelf);
        }
    }
}
