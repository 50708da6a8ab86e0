using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Input over the player's input manager and the host's touch table, fed
    // as the platform feeds them.
    [TestFixture]
    public class InputTests
    {
        const int Began = 0, Moved = 1, Ended = 3;

        [TearDown]
        public void End()
        {
            for (int code = 1; code < 570; ++code)
                HostProbe.InputSetKey(code, false);
            HostProbe.InputNextFrame();
            HostProbe.TouchFrame();
            HostProbe.TouchFrame();
        }

        [TestCase(570)]
        [TestCase(-1)]
        [TestCase(100000)]
        public void KeyCodesOutsideTheRangeRaise(int code)
        {
            OrvexException error = Assert.Throws<OrvexException>(() => Input.GetKey((KeyCode)code));
            Assert.AreEqual("Invalid KeyCode enum.", error.Message);
            Assert.Throws<OrvexException>(() => Input.GetKeyDown((KeyCode)code));
            Assert.Throws<OrvexException>(() => Input.GetKeyUp((KeyCode)code));
        }

        [TestCase(KeyCode.None)]
        [TestCase(KeyCode.Joystick11Button19)]
        public void KeyCodesInsideTheRangeAnswer(KeyCode code)
        {
            Assert.IsFalse(Input.GetKey(code));
            Assert.IsFalse(Input.GetKeyDown(code));
            Assert.IsFalse(Input.GetKeyUp(code));
        }

        [Test]
        public void AKeyIsDownInItsFirstFrameHeldLaterAndUpWhenReleased()
        {
            HostProbe.InputSetKey((int)KeyCode.A, true);
            Assert.IsTrue(Input.GetKeyDown(KeyCode.A));
            Assert.IsTrue(Input.GetKey(KeyCode.A));
            HostProbe.InputNextFrame();
            Assert.IsFalse(Input.GetKeyDown(KeyCode.A));
            Assert.IsTrue(Input.GetKey(KeyCode.A));
            HostProbe.InputSetKey((int)KeyCode.A, false);
            Assert.IsTrue(Input.GetKeyUp(KeyCode.A));
            Assert.IsFalse(Input.GetKey(KeyCode.A));
        }

        [Test]
        public void TheFirstMouseButtonIsKeyCode323()
        {
            HostProbe.InputSetKey(323, true);
            Assert.IsTrue(Input.GetMouseButton(0));
            Assert.AreEqual(Input.GetKey(KeyCode.Mouse0), Input.GetMouseButton(0));
            Assert.IsTrue(Input.GetMouseButtonDown(0));
            Assert.IsFalse(Input.GetMouseButton(1));
            Assert.IsFalse(Input.GetMouseButtonUp(0));
        }

        [TestCase(-1)]
        [TestCase(247)]
        public void MouseButtonsBeyondTheKeyCodesRaise(int button)
        {
            Assert.Throws<OrvexException>(() => Input.GetMouseButton(button));
            Assert.Throws<OrvexException>(() => Input.GetMouseButtonDown(button));
            Assert.Throws<OrvexException>(() => Input.GetMouseButtonUp(button));
        }

        [TestCase(0.5f, -0.8f, -0.8f)]
        [TestCase(0.5f, -0.5f, 0.5f)]
        [TestCase(0f, 0f, 0f)]
        public void AnAxisNameGivesTheLargestMagnitudeFirstOnTies(float first, float second, float expected)
        {
            HostProbe.InputSetTwinAxes("Steer", first, second);
            Assert.AreEqual(expected, Input.GetAxis("Steer"));
            Assert.AreEqual(expected, Input.GetAxisRaw("Steer"));
            Assert.AreEqual(0f, Input.GetAxis("NoSuchAxis"));
        }

        [Test]
        public void MousePositionAndTextComeFromTheInputManager()
        {
            HostProbe.InputSetMousePosition(12f, 34f);
            Assert.AreEqual(new Vector3(12f, 34f, 0f), Input.mousePosition);
            Assert.AreEqual("", Input.inputString);
            Assert.IsFalse(Input.mousePresent);
            Assert.IsTrue(Input.touchSupported);
        }

        [Test]
        public void NoFingerGivesAnEmptyTouchArray()
        {
            Assert.AreEqual(0, Input.touchCount);
            Assert.IsNotNull(Input.touches);
            Assert.AreEqual(0, Input.touches.Length);
        }

        [Test]
        public void TouchesFollowTheirPhasesFrameByFrame()
        {
            HostProbe.TouchEvent(1, Began, 80f, 60f, 80f, 60f);
            HostProbe.TouchEvent(2, Began, 160f, 120f, 160f, 120f);
            HostProbe.TouchFrame();
            Touch[] touches = Input.touches;
            Assert.AreEqual(2, touches.Length);
            Assert.AreEqual(TouchPhase.Began, touches[0].phase);
            Assert.AreNotEqual(touches[0].fingerId, touches[1].fingerId);
            // The main view is 320 x 240 points on a 640 x 480 screen, y up.
            Assert.AreEqual(new Vector2(160f, 360f), touches[0].position);
            Assert.AreEqual(touches[1].fingerId, Input.GetTouch(1).fingerId);

            HostProbe.TouchEvent(1, Moved, 90f, 60f, 80f, 60f);
            HostProbe.TouchFrame();
            Assert.AreEqual(TouchPhase.Moved, Input.GetTouch(0).phase);
            Assert.AreEqual(new Vector2(20f, 0f), Input.GetTouch(0).deltaPosition);
            Assert.AreEqual(TouchPhase.Stationary, Input.GetTouch(1).phase);

            HostProbe.TouchEvent(2, Ended, 160f, 120f, 160f, 120f);
            HostProbe.TouchFrame();
            Assert.AreEqual(2, Input.touchCount);
            Assert.AreEqual(TouchPhase.Ended, Input.GetTouch(1).phase);

            HostProbe.TouchFrame();
            Assert.AreEqual(1, Input.touchCount, "an ended touch is gone the frame after");
            HostProbe.TouchEvent(1, Ended, 90f, 60f, 90f, 60f);
            HostProbe.TouchFrame();
        }

        // Positions in view points on the 320 x 240 main view (a 640 x 480
        // screen), frames a quarter second apart.
        [Test]
        public void ScriptedTouchesCarryAllSevenFields()
        {
            Assert.AreEqual("", HostProbe.TouchScriptStart("1 touch 4 began 40 30 2\n3 touch 4 moved 50 60 3\n4 touch 4 ended 50 60 3\n"));
            HostProbe.TouchScriptFrame();
            Touch began = Input.GetTouch(0);
            Assert.AreEqual(TouchPhase.Began, began.phase);
            Assert.AreEqual(new Vector2(80f, 420f), began.position);
            Assert.AreEqual(new Vector2(40f, 30f), began.rawPosition);
            Assert.AreEqual(Vector2.zero, began.deltaPosition);
            Assert.AreEqual(0f, began.deltaTime);
            Assert.AreEqual(2, began.tapCount);

            HostProbe.TouchScriptFrame();
            Assert.AreEqual(TouchPhase.Stationary, Input.GetTouch(0).phase);

            HostProbe.TouchScriptFrame();
            Touch moved = Input.GetTouch(0);
            Assert.AreEqual(began.fingerId, moved.fingerId);
            Assert.AreEqual(TouchPhase.Moved, moved.phase);
            Assert.AreEqual(new Vector2(100f, 360f), moved.position);
            Assert.AreEqual(new Vector2(50f, 60f), moved.rawPosition);
            Assert.AreEqual(new Vector2(20f, -60f), moved.deltaPosition);
            Assert.AreEqual(0.5f, moved.deltaTime);
            Assert.AreEqual(3, moved.tapCount);

            HostProbe.TouchScriptFrame();
            Assert.AreEqual(TouchPhase.Ended, Input.GetTouch(0).phase);
            HostProbe.TouchScriptFrame();
            Assert.AreEqual(0, Input.touchCount);
        }

        [TestCase(-1)]
        [TestCase(1)]
        public void ATouchIndexOutsideTheCountRaises(int index)
        {
            HostProbe.TouchEvent(7, Began, 10f, 10f, 10f, 10f);
            HostProbe.TouchFrame();
            OrvexException error = Assert.Throws<OrvexException>(() => Input.GetTouch(index));
            Assert.AreEqual("Index out of bounds.", error.Message);
            HostProbe.TouchEvent(7, Ended, 10f, 10f, 10f, 10f);
            HostProbe.TouchFrame();
        }

        [Test]
        public void MultiTouchFollowsTheMainView()
        {
            Assert.IsTrue(Input.multiTouchEnabled);
        }
    }
}
