using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class DragScrollerSceneTests
    {
        readonly TestObjects made = new TestObjects();
        DragScroller scroller;
        Transform content;
        Camera camera;
        TouchChannel channel;

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            GameObject cameraObject = made.Make("camera");
            cameraObject.tag = "MainCamera";
            cameraObject.transform.position = new Vector3(0f, 0f, -10f);
            camera = cameraObject.AddComponent<Camera>();
            camera.orthographic = true;
            var host = made.Make("menu").AddComponent<ToolkitCamera>();
            var registry = new MenuControllerServices(host, null);
            channel = new TouchChannel(camera, MenuControllerServices.DefaultMenuLayer, false);
            registry.channels.Add(channel);
            MenuControllerServices.Current = registry;
            scroller = made.Make("scroller").AddComponent<DragScroller>();
            content = made.Make("content").transform;
            scroller.content = content;
            scroller.minX = -50f;
            scroller.maxX = 50f;
            scroller.minY = -20f;
            scroller.maxY = 20f;
            channel.pressedObject = scroller.gameObject;
            scroller.Start();
        }

        [TearDown]
        public void End()
        {
            MenuControllerServices.Current = null;
            made.DestroyAll(true);
            EventBus.Clear();
        }

        static Touch MakeTouch(int finger, float x, float y, TouchPhase phase)
        {
            return TestTouches.Make(finger, x, y, phase);
        }

        void Touches(params Touch[] touches)
        {
            scroller.HandleTouches(touches.Length, i => touches[i]);
        }

        Vector3 World(float x, float y)
        {
            return camera.ScreenToWorldPoint(new Vector3(x, y, 0f));
        }

        [Test]
        public void ASecondFingerIsIgnoredUntilTheFirstEnds()
        {
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            Touches(MakeTouch(2, 300f, 300f, TouchPhase.Began));
            Assert.AreEqual(1, scroller.fingerId);
            Touches(MakeTouch(2, 320f, 300f, TouchPhase.Moved));
            Assert.AreEqual(Vector3.zero, scroller.velocity, "the second finger moves nothing");
            Touches(MakeTouch(2, 320f, 300f, TouchPhase.Ended));
            Assert.AreEqual(1, scroller.fingerId, "the second finger's end drops nothing");

            Touches(MakeTouch(2, 340f, 300f, TouchPhase.Moved), MakeTouch(1, 110f, 100f, TouchPhase.Moved));
            Assert.AreEqual((World(110f, 100f) - World(100f, 100f)).x, scroller.velocity.x, 1e-4f,
                            "the other finger's touch is passed over and the followed one handled");
            Touches(MakeTouch(1, 110f, 100f, TouchPhase.Ended));
            Assert.AreEqual(-1, scroller.fingerId);
            Touches(MakeTouch(2, 300f, 300f, TouchPhase.Began));
            Assert.AreEqual(2, scroller.fingerId, "once the first has ended the next finger is followed");
        }

        [Test]
        public void OnlyTheFirstUnhandledTouchOfAFrameIsHandled()
        {
            // The stationary finger is passed over; the first began touch is taken.
            Touches(MakeTouch(5, 10f, 10f, TouchPhase.Stationary), MakeTouch(3, 50f, 50f, TouchPhase.Began),
                    MakeTouch(4, 60f, 60f, TouchPhase.Began));
            Assert.AreEqual(3, scroller.fingerId);
            Assert.AreEqual(World(50f, 50f), scroller.current);
        }

        [Test]
        public void ADragMovesTheContentByTheLastMovementEveryFrameAndDecays()
        {
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            Touches(MakeTouch(1, 110f, 100f, TouchPhase.Moved));
            Vector3 step = World(110f, 100f) - World(100f, 100f);
            channel.pressedObject = null;
            scroller.Update();
            Assert.AreEqual(step.x, content.localPosition.x, 1e-4f);
            scroller.Update();
            Assert.AreEqual(step.x * (1f + scroller.damping), content.localPosition.x, 1e-3f);
        }

        [TestCase(0.1f, 0.1f, false)]
        [TestCase(0.11f, 0f, true)]
        [TestCase(0f, -0.11f, true)]
        public void AGlideNeedsMoreThanATenthOnOneAxis(float vx, float vy, bool glides)
        {
            scroller.velocity = new Vector3(vx, vy, 0f);
            scroller.Update();
            Assert.AreEqual(glides, content.localPosition != Vector3.zero);
        }

        [Test]
        public void AGlideStopsAtABoundOnThatSideOnly()
        {
            content.localPosition = new Vector3(48f, 0f, 0f);
            scroller.velocity = new Vector3(5f, 0f, 0f);
            scroller.Update();
            Assert.AreEqual(50f, content.localPosition.x, 1e-4f, "stopped at the maximum");

            // Outside the rectangle and heading away from the minimum: never clamped.
            content.localPosition = new Vector3(-80f, 30f, 0f);
            scroller.velocity = new Vector3(5f, 2f, 3f);
            scroller.Update();
            Assert.AreEqual(-75f, content.localPosition.x, 1e-4f);
            Assert.AreEqual(20f, content.localPosition.y, 1e-4f, "y heads past its maximum and stops there");
            Assert.AreEqual(3f, scroller.velocity.z, "z is not damped");
            Assert.AreEqual(5f * 0.98f, scroller.velocity.x, 1e-5f);
        }

        [Test]
        public void MoveToPlacesAtOnceOrApproachesUntilCloseEnough()
        {
            content.localPosition = new Vector3(0f, 0f, 7f);
            scroller.MoveTo(80f, -5f, true, 3f);
            Assert.AreEqual(new Vector3(50f, -5f, 7f), content.localPosition);
            Assert.IsFalse(scroller.IsMoving);
            Assert.AreEqual(3f, scroller.lerpSpeed, "the speed is kept");

            scroller.MoveTo(-40f, 10f, false, 0.5f);
            Assert.IsTrue(scroller.IsMoving);
            Assert.AreEqual(new Vector3(-40f, 10f, 7f), scroller.Target);
            int frames = 0;
            while (scroller.IsMoving && frames < 10000)
            {
                SceneProbe.LoopRunFrames(1, 0.1f);
                ++frames;
            }
            Assert.IsFalse(scroller.IsMoving);
            float left = (content.localPosition - scroller.Target).sqrMagnitude;
            Assert.LessOrEqual(left, DragScroller.ArrivedSquaredDistance);
            Assert.Greater(left, 0f, "not snapped onto the target");
        }

        [Test]
        public void AFingerMovementEndsASmoothMove()
        {
            scroller.MoveTo(40f, 0f, false, 0.5f);
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            Touches(MakeTouch(1, 101f, 100f, TouchPhase.Moved));
            Assert.IsFalse(scroller.IsMoving);
        }

        [Test]
        public void AnotherObjectUnderTheTouchOrTheLockReleasesTheFinger()
        {
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            channel.pressedObject = made.Make("other");
            Touches(MakeTouch(1, 120f, 100f, TouchPhase.Moved));
            Assert.AreEqual(-1, scroller.fingerId);
            Assert.AreEqual(Vector3.zero, scroller.velocity);

            channel.pressedObject = scroller.gameObject;
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            EventBus.Broadcast(DragScroller.ScrollLockEvent);
            Assert.AreEqual(-1, scroller.fingerId);
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            Assert.AreEqual(-1, scroller.fingerId, "no touch is followed while locked");
            EventBus.Broadcast(DragScroller.ScrollUnlockEvent);
            Touches(MakeTouch(1, 100f, 100f, TouchPhase.Began));
            Assert.AreEqual(1, scroller.fingerId);
        }

        [Test]
        public void AGlideGoesOnWhileLocked()
        {
            scroller.velocity = new Vector3(2f, 0f, 0f);
            EventBus.Broadcast(DragScroller.ScrollLockEvent);
            scroller.Update();
            Assert.AreEqual(2f, content.localPosition.x, 1e-4f);
        }

        [Test]
        public void TheZoomOfTheRegistrysCameraDividesTheTouch()
        {
            MenuControllerServices.Current.Host.GetComponent<ToolkitCamera>().zoom = 2f;
            Touches(MakeTouch(1, 200f, 100f, TouchPhase.Began));
            Assert.AreEqual(World(100f, 50f), scroller.current);
        }

        [Test]
        public void ClampTakesTheMinimumBelowAndTheMaximumAbove()
        {
            Assert.AreEqual(new Vector3(-50f, 20f, 9f), scroller.Clamp(-60f, 25f, 9f));
            Assert.AreEqual(new Vector3(3f, -4f, -1f), scroller.Clamp(3f, -4f, -1f));
            content.localPosition = new Vector3(70f, -30f, 1f);
            scroller.ClampNow();
            Assert.AreEqual(new Vector3(50f, -20f, 1f), content.localPosition);
        }
    }
}
