using NUnit.Framework;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // A raycaster with a fixed camera, for the hit-camera queries.
    public class FixedCameraRaycaster : Raycaster
    {
        public Camera cameraToReport;
        public override Camera viewCamera { get { return cameraToReport; } }
        public override void Cast(PointerEventData pointer, System.Collections.Generic.List<RaycastResult> results) { }
    }

    // Event data records: initial values, the press-target history, consumption and hit cameras.
    [TestFixture]
    public class EventDataTests : UITreeFixture
    {
        [Test]
        public void ANewPointerStartsAsTheLeftMouseButtonWithTheDragThreshold()
        {
            var data = new PointerEventData(null);
            Assert.AreEqual(-1, data.sourceId);
            Assert.IsTrue(data.applyDragThreshold);
            Assert.AreEqual(PointerButton.Left, data.pressedButton);
            Assert.IsFalse(data.clickEligible);
            Assert.IsNull(data.currentHit.hitObject);
            Assert.IsFalse(data.IsMoving());
            Assert.IsFalse(data.HasScroll());
            Assert.IsNull(data.currentHitCamera);

            var move = new MoveEventData(null);
            Assert.AreEqual(MoveHeading.None, move.heading);
            Assert.AreEqual(Vector2.zero, move.vector);
        }

        [Test]
        public void PressTargetKeepsThePreviousOneOnlyOnARealChange()
        {
            GameObject button = NewRect("button").gameObject;
            GameObject other = NewRect("other").gameObject;
            var data = new PointerEventData(null);
            data.pressTarget = button;
            Assert.IsNull(data.previousPressTarget);
            data.pressTarget = button;
            Assert.IsNull(data.previousPressTarget, "the same object changes nothing");
            data.pressTarget = null;
            Assert.AreEqual(button, data.previousPressTarget, "released: the pressed object is remembered");
            data.pressTarget = other;
            Assert.IsNull(data.previousPressTarget);

            Object.DestroyImmediate(other);
            Assert.IsTrue(data.pressTarget == null, "a destroyed object compares equal to null");
            data.pressTarget = null;
            Assert.IsTrue(data.previousPressTarget == null, "null over a destroyed object is no change");
        }

        [Test]
        public void ConsumptionAndMotion()
        {
            var data = new PointerEventData(null);
            data.Consume();
            Assert.IsTrue(data.IsConsumed());
            data.ResetConsumed();
            Assert.IsFalse(data.IsConsumed());
            data.frameDelta = new Vector2(0, 0.001f);
            data.scrollAmount = new Vector2(-1, 0);
            Assert.IsTrue(data.IsMoving());
            Assert.IsTrue(data.HasScroll());
            StringAssert.Contains("Delta:", data.ToString());
        }

        [Test]
        public void HitCamerasComeFromTheRaycasters()
        {
            GameObject o = NewRect("raycaster").gameObject;
            var raycaster = o.AddComponent<FixedCameraRaycaster>();
            var camera = o.AddComponent<Camera>();
            raycaster.cameraToReport = camera;
            var data = new PointerEventData(null);
            data.pressHit = new RaycastResult { raycaster = raycaster, hitObject = o };
            Assert.AreEqual(camera, data.pressHitCamera);
            Assert.IsNull(data.currentHitCamera);
            Assert.AreEqual(int.MaxValue, raycaster.sortPriority);
            Assert.AreEqual(int.MaxValue, raycaster.renderPriority);
            Assert.AreEqual(0, raycaster.basePriority);

            Object.DestroyImmediate(raycaster);
            Assert.IsNull(data.pressHitCamera, "a destroyed raycaster is none");
        }
    }
}
