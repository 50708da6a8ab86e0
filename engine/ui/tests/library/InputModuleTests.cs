using NUnit.Framework;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // Exposes the hover walk of the module base.
    public class HoverProbeModule : TouchScreenInputModule
    {
        public void Hover(PointerEventData data, GameObject target) { UpdateHover(data, target); }
    }

    // Input modules driven frame by frame with scripted mouse, keys and touches.
    [TestFixture]
    public class InputModuleTests : UITreeFixture
    {
        FakeInput m_Input;
        UIInputSource m_SavedInput;
        GameObject m_Host;
        SteppedRouter m_Router;
        ScriptedRaycaster m_Raycaster;

        [SetUp]
        public void SetUp()
        {
            EventRecorder.log.Clear();
            m_SavedInput = InputModule.input;
            m_Input = new FakeInput();
            InputModule.input = m_Input;
            m_Host = NewRect("router").gameObject;
            m_Router = m_Host.AddComponent<SteppedRouter>();
            m_Raycaster = NewRect("raycaster").gameObject.AddComponent<ScriptedRaycaster>();
        }

        [TearDown]
        public void RestoreInput()
        {
            InputModule.input = m_SavedInput;
        }

        MouseKeyboardInputModule AddMouseModule()
        {
            var module = m_Host.AddComponent<MouseKeyboardInputModule>();
            module.allowOnMobile = true;
            m_Router.Step();
            Assert.AreEqual(module, m_Router.activeModule);
            EventRecorder.log.Clear();
            return module;
        }

        void MouseFrame(float x, float y, bool down = false, bool up = false, int button = 0)
        {
            m_Input.NextFrame();
            m_Input.mouse = new Vector2(x, y);
            m_Input.buttonDown[button] = down;
            m_Input.buttonUp[button] = up;
            m_Router.Step();
        }

        GameObject Recorded(string name, Transform parent = null)
        {
            GameObject o = NewRect(name, parent).gameObject;
            o.AddComponent<EventRecorder>();
            return o;
        }

        [TestCase(0.5f, 0.5f, MoveHeading.Up)]
        [TestCase(0.3f, 0.4f, MoveHeading.None)]
        [TestCase(-1f, 0.2f, MoveHeading.Left)]
        [TestCase(0.6f, 0f, MoveHeading.Right)]
        [TestCase(0f, -0.59f, MoveHeading.None)]
        [TestCase(-0.1f, -0.7f, MoveHeading.Down)]
        public void MovesBelowTheDeadZoneHaveNoHeading(float x, float y, MoveHeading expected)
        {
            Assert.AreEqual(expected, InputModule.HeadingOf(x, y));
        }

        [Test]
        public void HoverSendsExitsAndEntersUpToTheSharedAncestor()
        {
            GameObject top = Recorded("top");
            GameObject left = Recorded("left", top.transform);
            GameObject right = Recorded("right", top.transform);
            GameObject leftChild = Recorded("leftChild", left.transform);
            HoverProbeModule module = m_Host.AddComponent<HoverProbeModule>();
            var data = new PointerEventData(m_Router);

            module.Hover(data, left);
            module.Hover(data, leftChild);
            CollectionAssert.AreEqual(new[] { "left:enter", "top:enter", "leftChild:enter" }, EventRecorder.log);

            EventRecorder.log.Clear();
            module.Hover(data, right);
            CollectionAssert.AreEqual(new[] { "leftChild:exit", "left:exit", "right:enter" }, EventRecorder.log);

            EventRecorder.log.Clear();
            module.Hover(data, null);
            CollectionAssert.AreEqual(new[] { "right:exit", "top:exit" }, EventRecorder.log);
            Assert.IsNull(data.hoverTarget);
        }

        [Test]
        public void PressesOnOneTargetWithinTheClickIntervalCountAsASeries()
        {
            GameObject button = Recorded("button");
            GameObject other = Recorded("other");
            m_Raycaster.objectAt = p => p.x < 100 ? button : other;
            AddMouseModule();
            EventRecorder recorder = button.GetComponent<EventRecorder>();

            float[] pressTimes = { 0f, 0.25f, 0.6f };
            int[] series = { 1, 2, 1 };
            for (int i = 0; i < pressTimes.Length; i++)
            {
                m_Input.time = pressTimes[i];
                MouseFrame(10, 10, down: true);
                m_Input.time += 0.05f;
                MouseFrame(10, 10, up: true);
                Assert.AreEqual(series[i], recorder.lastClickSeries, "press at " + pressTimes[i]);
            }
            CollectionAssert.Contains(EventRecorder.log, "button:click:Left");

            m_Input.time = 0.7f;
            MouseFrame(200, 10, down: true);
            MouseFrame(200, 10, up: true);
            Assert.AreEqual(1, other.GetComponent<EventRecorder>().lastClickSeries);
        }

        [Test]
        public void ADragBeginsOnlyPastTheThresholdAndReleasesThePressedButton()
        {
            GameObject view = NewRect("view").gameObject;
            view.AddComponent<DragRecorder>();
            GameObject button = Recorded("button", view.transform);
            m_Raycaster.objectAt = p => button;
            AddMouseModule();

            MouseFrame(10, 10, down: true);
            CollectionAssert.AreEqual(new[] { "button:down", "view:potential-drag", "button:enter" }, EventRecorder.log);
            EventRecorder.log.Clear();
            MouseFrame(13, 14 - 0.01f);
            CollectionAssert.IsEmpty(EventRecorder.log, "just under 5 pixels is no drag");
            MouseFrame(13, 14);
            CollectionAssert.AreEqual(new[] { "view:begin-drag", "button:up", "view:drag" }, EventRecorder.log);
            EventRecorder.log.Clear();
            MouseFrame(13, 14, up: true);
            CollectionAssert.AreEqual(new[] { "view:drop", "view:end-drag" }, EventRecorder.log);
        }

        [Test]
        public void AnIdleMouseProcessesNothingAndTheOtherButtonsNeverHover()
        {
            GameObject button = Recorded("button");
            m_Raycaster.objectAt = p => button;
            AddMouseModule();
            MouseFrame(0, 0);
            CollectionAssert.IsEmpty(EventRecorder.log, "no movement, no scroll, no button: not even hover");

            MouseFrame(0, 0, down: true, button: 1);
            MouseFrame(0, 0, up: true, button: 1);
            CollectionAssert.AreEqual(new[] { "button:enter", "button:down", "button:up", "button:click:Right" },
                EventRecorder.log.GetRange(0, 4), "the enter comes from the left pointer's hover");
            CollectionAssert.DoesNotContain(EventRecorder.log, "button:exit");
        }

        [Test]
        public void ATouchThatBeginsAndEndsInOneFrameIsAWholeClick()
        {
            GameObject button = Recorded("button");
            m_Raycaster.objectAt = p => button;
            var module = m_Host.AddComponent<TouchScreenInputModule>();
            m_Router.Step();
            Assert.AreEqual(module, m_Router.activeModule);

            m_Input.touches.Add(FakeInput.MakeTouch(3, new Vector2(5, 5), TouchPhase.Ended));
            m_Router.Step();
            CollectionAssert.AreEqual(new[] { "button:enter", "button:down", "button:up", "button:click:Left", "button:exit" },
                EventRecorder.log);
            Assert.IsFalse(module.IsPointerOverTarget(3), "the finger's record is forgotten");
        }

        [Test]
        public void OnATouchPlatformTheMouseModuleStaysOffUnlessAllowed()
        {
            var mouse = m_Host.AddComponent<MouseKeyboardInputModule>();
            var touch = m_Host.AddComponent<TouchScreenInputModule>();
            m_Input.mouse = new Vector2(40, 40);
            m_Router.Step();
            MouseFrame(50, 50, down: true);
            Assert.AreEqual(touch, m_Router.activeModule);

            mouse.allowOnMobile = true;
            MouseFrame(60, 60, down: true);
            Assert.AreEqual(mouse, m_Router.activeModule);
        }

        [Test]
        public void NavigationGoesToTheSelectedObjectUnlessTheUpdateIsConsumed()
        {
            GameObject selected = Recorded("selected");
            m_Router.SetFirstSelected(selected);
            MouseKeyboardInputModule module = AddMouseModule();
            Assert.AreEqual(selected, m_Router.selected, "activation selects the first object");
            EventRecorder recorder = selected.GetComponent<EventRecorder>();

            m_Input.time = 1f;
            m_Input.NextFrame();
            m_Input.axes[module.horizontalAxisName] = 0.3f;
            m_Input.namedDown.Add(module.horizontalAxisName);
            m_Input.namedDown.Add(module.submitButtonName);
            m_Input.namedDown.Add(module.cancelButtonName);
            m_Router.Step();
            CollectionAssert.AreEqual(new[] { "selected:update", "selected:move", "selected:submit", "selected:cancel" },
                EventRecorder.log);
            Assert.AreEqual(MoveHeading.Right, recorder.lastHeading, "the axis going down counts as a full step");

            // Held axis: the next move waits 1 / movesPerSecond of unscaled time.
            float[] times = { 1.05f, 1.11f };
            string[][] expected = { new[] { "selected:update" }, new[] { "selected:update", "selected:move" } };
            for (int i = 0; i < times.Length; i++)
            {
                EventRecorder.log.Clear();
                m_Input.time = times[i];
                m_Input.NextFrame();
                m_Router.Step();
                CollectionAssert.AreEqual(expected[i], EventRecorder.log, "at " + times[i]);
            }
            Assert.AreEqual(MoveHeading.None, recorder.lastHeading, "0.3 held is sent without a heading");

            recorder.consumeUpdate = true;
            EventRecorder.log.Clear();
            m_Input.namedDown.Add(module.submitButtonName);
            m_Router.Step();
            CollectionAssert.AreEqual(new[] { "selected:update" }, EventRecorder.log, "a consumed update stops navigation");

            recorder.consumeUpdate = false;
            m_Router.sendNavigation = false;
            EventRecorder.log.Clear();
            m_Router.Step();
            CollectionAssert.AreEqual(new[] { "selected:update" }, EventRecorder.log);
        }
    }
}
