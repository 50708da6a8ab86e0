using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The tutorial pointer: the latest request that finishes its delay places it.
    [TestFixture]
    public class TutorialPointerTests
    {
        GameObject pointerObject, first, second, targetA, targetB;
        TutorialPointer pointer;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            pointerObject = new GameObject("Pointer");
            pointer = pointerObject.AddComponent<TutorialPointer>();
            first = new GameObject("First");
            second = new GameObject("Second");
            first.transform.parent = pointerObject.transform;
            second.transform.parent = pointerObject.transform;
            pointer.firstMarker = first;
            pointer.secondMarker = second;
            targetA = new GameObject("PointerTargetA");
            targetB = new GameObject("PointerTargetB");
            pointerObject.SetActive(false);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(pointerObject);
            OrvexEngine.Object.DestroyImmediate(targetA);
            OrvexEngine.Object.DestroyImmediate(targetB);
        }

        [Test]
        public void OfTwoQuickRequestsTheOneWhoseDelayEndsFirstPlacesThePointerAlone()
        {
            pointer.Show(new TutorialPointerPlacement { target = targetA.transform, delay = 0.5f, attach = true, look = 0 });
            pointer.Show(new TutorialPointerPlacement { targetName = "PointerTargetB", delay = 0.1f, attach = true, look = 1,
                                                        offsetX = 2f, offsetY = 3f });
            Assert.IsTrue(pointer.busy);
            Assert.IsTrue(Frames.RunUntil(() => pointerObject.activeSelf));
            Assert.AreSame(targetB.transform, pointerObject.transform.parent);
            Assert.AreEqual(new Vector3(2f, 3f, -5f), pointerObject.transform.localPosition);
            Assert.IsFalse(first.activeSelf);
            Assert.IsTrue(second.activeSelf);
            Frames.Run(40);
            Assert.AreSame(targetB.transform, pointerObject.transform.parent, "the older request ended unplaced");
            Assert.IsFalse(pointer.busy);
        }

        [Test]
        public void AProjectedPlacementWithoutACameraOnlyLogs()
        {
            pointer.Show(new TutorialPointerPlacement { target = targetA.transform, attach = false });
            Frames.Run(2);
            Assert.IsFalse(pointerObject.activeSelf);
            Assert.IsNull(pointerObject.transform.parent);
            Assert.IsFalse(pointer.busy);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "needs a camera"));
        }
    }
}
