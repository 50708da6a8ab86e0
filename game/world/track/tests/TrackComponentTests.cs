using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class TrackComponentTests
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
            if (root != null)
                Object.Destroy(root);
            Frames.Run(1);
        }

        [Test]
        public void AnArcHasExactly100SegmentsEndingShortOfTheCurvesEnd()
        {
            var arc = root.AddComponent<ArcPreview>();
            Assert.AreEqual(0, arc.ArcPoints(1f).Count, "nothing without a curve");
            var curve = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(1f, 1f));
            arc.Configure(2f, 4f, 10f, 3f, curve);
            var near = arc.ArcPoints(arc.NearDistance);
            var far = arc.ArcPoints(arc.FarDistance);
            Assert.AreEqual(ArcPreview.Segments, near.Count);
            Assert.AreEqual(ArcPreview.Segments, far.Count);
            Assert.AreEqual(2f * 10f * 0.99f, near[99].z, 1e-3f);
            Assert.AreEqual(4f * 10f * 0.99f, far[99].z, 1e-3f);
            Assert.AreEqual(curve.Evaluate(0.99f) * 3f, far[99].y, 1e-3f);
        }

        [Test]
        public void ADrifterBelowItsDeathHeightRemovesItsObject()
        {
            var child = new GameObject("drifting");
            child.transform.parent = root.transform;
            var drifter = child.AddComponent<ParentDrifter>();
            drifter.drifting = true;
            child.transform.position = new Vector3(0f, -49f, 0f);
            Frames.Run(2);
            Assert.IsTrue(child != null);
            Assert.Less(root.transform.position.z, 0f, "the parent drifts back");
            child.transform.position = new Vector3(0f, -51f, 0f);
            Frames.Run(2);
            Assert.IsTrue(child == null);
        }

        [Test]
        public void ATargetToldTwiceKeepsTheFirstClock()
        {
            root.AddComponent<AttractedCollectible>();
            var first = new GameObject("first");
            var second = new GameObject("second");
            first.transform.position = new Vector3(0f, 0f, 10f);
            second.transform.position = new Vector3(5f, 0f, 0f);
            Frames.Run(1);
            EventBus.Broadcast(AttractedCollectible.AttractEvent, root, first);
            Frames.Run(30);
            Assert.AreEqual(new Vector3(0f, 0f, 10f), root.transform.position);
            EventBus.Broadcast(AttractedCollectible.AttractEvent, root, second);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(5f, 0f, 0f), root.transform.position, "past 0.5 s the new target is reached at once");
            EventBus.Broadcast(AttractedCollectible.AttractEvent, second, first);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(5f, 0f, 0f), root.transform.position, "another object's call changes nothing");
            Object.Destroy(first);
            Object.Destroy(second);
        }
    }
}
