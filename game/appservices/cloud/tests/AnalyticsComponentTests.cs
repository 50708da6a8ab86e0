using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The analytics component detaches a sibling's children for a fixed
    // number of frames and gives them back in order.
    [TestFixture]
    public class AnalyticsComponentTests
    {
        GameObject root;
        AnalyticsComponent component;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            root = new GameObject("Root");
            var holder = new GameObject("Analytics");
            holder.transform.parent = root.transform;
            component = holder.AddComponent<AnalyticsComponent>();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(root);
        }

        static int Hold(IEnumerator routine)
        {
            int waits = 0;
            while (routine.MoveNext())
            {
                Assert.IsInstanceOf<WaitForEndOfFrame>(routine.Current);
                ++waits;
            }
            return waits;
        }

        [TestCase(0)]
        [TestCase(3)]
        public void TheChildrenStayDetachedForTheHoldThenComeBackInOrder(int children)
        {
            var sibling = new GameObject(AnalyticsComponent.HeldSiblingName);
            sibling.transform.parent = root.transform;
            var made = new GameObject[children];
            for (int i = 0; i < children; ++i)
            {
                made[i] = new GameObject("child" + i);
                made[i].transform.parent = sibling.transform;
            }
            IEnumerator routine = component.HoldSiblingChildren();
            Assert.IsTrue(routine.MoveNext());
            Assert.AreEqual(0, sibling.transform.childCount, "detached at the start");
            Assert.AreEqual(AnalyticsComponent.HoldFrames, 1 + Hold(routine));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "handed back"), "logged even without children");
            Assert.AreEqual(0, FoundationFixture.Logged(0, "handed back"), "the normal end is no error");
            Assert.AreEqual(children, sibling.transform.childCount);
            for (int i = 0; i < children; ++i)
                Assert.AreSame(made[i].transform, sibling.transform.GetChild(i));
        }

        [Test]
        public void WithoutAParentOrOnceTheSiblingIsGoneNothingIsHandedBack()
        {
            var alone = new GameObject("Alone").AddComponent<AnalyticsComponent>();
            try
            {
                Assert.IsFalse(alone.HoldSiblingChildren().MoveNext());
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(alone.gameObject);
            }

            var sibling = new GameObject(AnalyticsComponent.HeldSiblingName);
            sibling.transform.parent = root.transform;
            var child = new GameObject("child");
            child.transform.parent = sibling.transform;
            IEnumerator routine = component.HoldSiblingChildren();
            Assert.IsTrue(routine.MoveNext());
            OrvexEngine.Object.DestroyImmediate(sibling);
            Hold(routine);
            Assert.AreEqual(0, FoundationFixture.Logged(3, "handed back") + FoundationFixture.Logged(0, "handed back"));
            Assert.IsNull(child.transform.parent);
            OrvexEngine.Object.DestroyImmediate(child);
        }
    }
}
