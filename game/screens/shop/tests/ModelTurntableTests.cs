using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ModelTurntableTests
    {
        const float Width = 1000f;
        readonly TestObjects made = new TestObjects();
        ModelTurntable turntable;
        GameObject model;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            model = made.Make("model");
            turntable = made.Make("turntable").AddComponent<ModelTurntable>();
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
        }

        static Touch MakeTouch(int finger, float x, float y, TouchPhase phase)
        {
            return TestTouches.Make(finger, x, y, phase);
        }

        void Touches(params Touch[] touches)
        {
            turntable.HandleTouches(touches.Length, i => touches[i]);
        }

        static float Yaw(GameObject o)
        {
            return o.transform.localEulerAngles.y;
        }

        [Test]
        public void ADragTurnsTheModelByHalfTheAngleOfItsDisplacementAgainstTheScreenWidth()
        {
            turntable.SetTarget(model);
            Touches(MakeTouch(3, 100f, 100f, TouchPhase.Began));
            Touches(MakeTouch(3, 200f, 130f, TouchPhase.Moved));
            Assert.AreEqual(new Vector2(100f, 30f), turntable.dragVelocity);

            turntable.Turn(Width);
            float expected = 360f - 180f * Mathf.Atan2(100f, Width) * 0.5f / Mathf.PI;
            Assert.AreEqual(expected, Yaw(model), 1e-3f, "a drag to the right turns about the downward axis");
            Assert.AreEqual(0f, model.transform.localEulerAngles.x, 1e-3f, "the vertical part never tilts");
        }

        [Test]
        public void AfterReleaseTheSpeedDecaysByTheFactorEachFrameAndStopsAtTheThreshold()
        {
            turntable.SetTarget(model);
            turntable.dragVelocity = new Vector2(2f, 0f);
            turntable.Turn(Width);
            Assert.AreEqual(2f * ModelTurntable.Damping, turntable.dragVelocity.x, 1e-6f);

            int frames = 1;
            while (turntable.dragVelocity.x > ModelTurntable.StopSpeed && frames < 1000)
            {
                turntable.Turn(Width);
                ++frames;
            }
            float stopped = turntable.dragVelocity.x;
            Assert.Greater(stopped, ModelTurntable.StopSpeed * ModelTurntable.Damping);
            float yaw = Yaw(model);
            turntable.Turn(Width);
            Assert.AreEqual(stopped, turntable.dragVelocity.x, "no damping below the threshold");
            Assert.AreEqual(yaw, Yaw(model), "no turning below the threshold");
        }

        [Test]
        public void OneFingerDrivesTheDragAndOthersAreIgnored()
        {
            Touches(MakeTouch(1, 10f, 10f, TouchPhase.Began));
            Touches(MakeTouch(2, 500f, 500f, TouchPhase.Began));
            Touches(MakeTouch(2, 600f, 600f, TouchPhase.Moved));
            Assert.AreEqual(Vector2.zero, turntable.dragVelocity);
            Touches(MakeTouch(2, 600f, 600f, TouchPhase.Ended));
            Assert.AreEqual(1, turntable.fingerId, "lifting the second finger keeps the first");

            Touches(MakeTouch(1, 50f, 10f, TouchPhase.Moved));
            Touches(MakeTouch(1, 50f, 10f, TouchPhase.Stationary));
            Assert.AreEqual(new Vector2(40f, 0f), turntable.dragVelocity, "holding still keeps the speed");

            // The first touch handled ends the frame's handling.
            Touches(MakeTouch(1, 70f, 10f, TouchPhase.Moved), MakeTouch(1, 70f, 10f, TouchPhase.Ended));
            Assert.AreEqual(1, turntable.fingerId);
            Touches(MakeTouch(1, 70f, 10f, TouchPhase.Canceled));
            Assert.AreEqual(-1, turntable.fingerId);
        }

        [TestCase(true, 50f, 50f, true)]
        [TestCase(true, 150f, 50f, false)]
        [TestCase(true, 100f, 50f, false)]
        [TestCase(false, 150f, 50f, true)]
        public void ADragMayHaveToStartOnTheModel(bool requireOnModel, float x, float y, bool tracked)
        {
            turntable.requireTouchOnModel = requireOnModel;
            turntable.screenMin = new Vector3(0f, 0f, 0f);
            turntable.screenMax = new Vector3(100f, 100f, 0f);
            Touches(MakeTouch(4, x, y, TouchPhase.Began));
            Assert.AreEqual(tracked ? 4 : -1, turntable.fingerId);
        }

        [Test]
        public void ResetPoseWhileCoastingRestoresThePoseAndStops()
        {
            model.transform.localPosition = new Vector3(1f, 2f, 3f);
            model.transform.localRotation = Quaternion.AngleAxis(30f, Vector3.up);
            turntable.SetTarget(model);
            turntable.dragVelocity = new Vector2(300f, 0f);
            turntable.Turn(Width);
            model.transform.localPosition = Vector3.zero;

            turntable.ResetPose();
            Assert.AreEqual(Vector2.zero, turntable.dragVelocity);
            Assert.AreEqual(30f, Yaw(model), 1e-3f);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), model.transform.localPosition);
        }

        [Test]
        public void AModelOrbitsTheSecondPivotByTheOffsetRecordedAtStart()
        {
            GameObject first = made.Make("pivot");
            GameObject second = made.Make("second");
            second.transform.position = new Vector3(10f, 0f, 0f);
            model.transform.position = new Vector3(12f, 0f, 0f);
            turntable.target = model;
            turntable.pivot = first.transform;
            turntable.secondPivot = second.transform;
            turntable.useSecondPivot = true;
            turntable.Start();
            Assert.AreEqual(new Vector3(2f, 0f, 0f), turntable.offsetFromSecondPivot);

            GameObject other = made.Make("other");
            other.transform.position = new Vector3(50f, 0f, 0f);
            turntable.SetTarget(other);
            Assert.AreEqual(new Vector3(2f, 0f, 0f), turntable.offsetFromSecondPivot, "kept from the start");
            turntable.dragVelocity = new Vector2(Width, 0f);
            turntable.Turn(Width);
            Vector3 orbit = other.transform.position - second.transform.position;
            Assert.AreEqual(2f, orbit.magnitude, 1e-4f);
            Assert.AreNotEqual(0f, orbit.z, "moved around the pivot");
        }

        [Test]
        public void PopupsSwitchTheTurntableOffAndOnWithNoSpeedLeft()
        {
            turntable.Start();
            turntable.dragVelocity = new Vector2(50f, 0f);
            EventBus.Broadcast(ModelTurntable.TurntableOffEvent);
            Assert.IsFalse(turntable.enabled);
            Assert.AreEqual(Vector2.zero, turntable.dragVelocity);
            turntable.dragVelocity = new Vector2(50f, 0f);
            EventBus.Broadcast(ModelTurntable.TurntableOnEvent);
            Assert.IsTrue(turntable.enabled);
            Assert.AreEqual(Vector2.zero, turntable.dragVelocity);
        }
    }
}
