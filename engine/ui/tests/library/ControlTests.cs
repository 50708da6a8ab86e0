using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Control states, their tint, navigation, push buttons and toggle sets.
    [TestFixture]
    public class ControlTests : UITreeFixture
    {
        UIEventRouter m_Router;

        [SetUp]
        public void SetUp()
        {
            FrozenTweenClock.Freeze();
            m_Router = NewRect("router").gameObject.AddComponent<UIEventRouter>();
            Assert.AreEqual(m_Router, UIEventRouter.current);
        }

        [TearDown]
        public void RestoreFrameTime()
        {
            FrozenTweenClock.Restore();
        }

        T NewControl<T>(string name, Vector2 position) where T : InteractiveControl
        {
            RectTransform rect = NewRect(name);
            rect.sizeDelta = new Vector2(20, 20);
            rect.anchoredPosition = position;
            rect.gameObject.AddComponent<CanvasRenderer>();
            rect.gameObject.AddComponent<QuadGraphic>();
            return rect.gameObject.AddComponent<T>();
        }

        PointerEventData Pointer(PointerButton button = PointerButton.Left)
        {
            return new PointerEventData(m_Router) { pressedButton = button };
        }

        static Color Shown(InteractiveControl control)
        {
            return control.stateGraphic.canvasRenderer.GetColor();
        }

        [TestCase(NavigationMode.Off, ControlState.Normal)]
        [TestCase(NavigationMode.Auto, ControlState.Highlighted)]
        public void PressDragOutAndReleaseLeavesTheStateBySelection(NavigationMode mode, ControlState afterRelease)
        {
            var control = NewControl<InteractiveControl>("control", Vector2.zero);
            control.navigation = new NavigationSettings(mode);
            Assert.AreSame(control.GetComponent<QuadGraphic>(), control.stateGraphic, "found on Awake");
            PointerEventData pointer = Pointer();

            control.HandlePointerEnter(pointer);
            Assert.AreEqual(ControlState.Highlighted, control.currentState);
            control.HandlePointerDown(pointer);
            pointer.pressTarget = control.gameObject;
            Assert.AreEqual(ControlState.Pressed, control.currentState);
            control.HandlePointerExit(pointer);
            Assert.AreEqual(ControlState.Highlighted, control.currentState, "pressed here, then moved out");
            pointer.pressTarget = null;
            control.HandlePointerUp(pointer);
            Assert.AreEqual(afterRelease, control.currentState);
            Assert.AreEqual(mode != NavigationMode.Off, m_Router.selected == control.gameObject);
        }

        [Test]
        public void OtherButtonsAndForeignPressesDoNotHighlight()
        {
            var control = NewControl<InteractiveControl>("control", Vector2.zero);
            GameObject elsewhere = NewRect("elsewhere").gameObject;
            PointerEventData right = Pointer(PointerButton.Right);
            control.HandlePointerDown(right);
            Assert.IsFalse(control.pointerDown);
            Assert.IsNull(m_Router.selected);

            PointerEventData held = Pointer();
            held.pressTarget = elsewhere;
            control.HandlePointerEnter(held);
            Assert.AreEqual(ControlState.Normal, control.currentState, "a press from another object is held");

            control.HandleSelect(new BaseEventData(m_Router));
            control.HandlePointerExit(Pointer());
            Assert.AreEqual(ControlState.Highlighted, control.currentState, "a selected control stays highlighted");
        }

        [Test]
        public void TintShowsTheStateTimesTheMultiplierAndClearsToWhite()
        {
            var control = NewControl<InteractiveControl>("control", Vector2.zero);
            ColorBlock colors = ColorBlock.Defaults;
            colors.fadeSeconds = 0f;
            colors.multiplier = 2f;
            control.stateColors = colors;
            control.HandlePointerEnter(Pointer());
            control.HandlePointerDown(Pointer());
            Color pressed = Shown(control);
            Assert.AreEqual(1.5686275f, pressed.r, 1e-5f, "no clamping");
            Assert.AreEqual(2f, pressed.a, 1e-5f);

            control.interactive = false;
            Assert.AreEqual(colors.disabled.a * 2f, Shown(control).a, 1e-5f);

            control.enabled = false;
            Assert.AreEqual(Color.white, Shown(control));
            CollectionAssert.DoesNotContain(InteractiveControl.allControls, control);
        }

        [Test]
        public void MovesPickTheNearestAlignedControl()
        {
            var origin = NewControl<InteractiveControl>("origin", Vector2.zero);
            var near = NewControl<InteractiveControl>("near", new Vector2(50, 5));
            NewControl<InteractiveControl>("far", new Vector2(200, 0));
            var above = NewControl<InteractiveControl>("above", new Vector2(0, 60));
            var beside = NewControl<InteractiveControl>("beside", new Vector2(-10, 0));
            beside.interactive = false;

            Assert.AreEqual(near, origin.NeighbourRight());
            Assert.AreEqual(above, origin.NeighbourUp());
            Assert.IsNull(origin.NeighbourLeft(), "non-interactive candidates are skipped");

            origin.navigation = new NavigationSettings(NavigationMode.Horizontal);
            Assert.IsNull(origin.NeighbourUp());
            origin.navigation = new NavigationSettings(NavigationMode.Explicit, up: near);
            Assert.AreEqual(near, origin.NeighbourUp());
            Assert.IsNull(origin.NeighbourRight(), "an explicit mode never searches");

            m_Router.Select(origin.gameObject);
            var move = new MoveEventData(m_Router) { heading = MoveHeading.Up, vector = Vector2.up };
            EventDispatch.SendTo(origin.gameObject, move, EventDispatch.callMove);
            Assert.AreEqual(near.gameObject, m_Router.selected);
            Assert.AreEqual(ControlState.Highlighted, near.currentState);
            Assert.AreEqual(ControlState.Normal, origin.currentState);
        }

        [Test]
        public void PushButtonRunsOnLeftClicksAndSubmitsOfALiveInteractiveButton()
        {
            var button = NewControl<PushButton>("button", Vector2.zero);
            int clicks = 0;
            button.clicked.AddListener(() => ++clicks);

            button.HandlePointerClick(Pointer(PointerButton.Right));
            button.HandlePointerClick(Pointer());
            Assert.AreEqual(1, clicks);

            ColorBlock colors = button.stateColors;
            colors.fadeSeconds = 0f;
            button.stateColors = colors;
            button.HandleSubmit(new BaseEventData(m_Router));
            Assert.AreEqual(2, clicks);
            Assert.AreEqual(colors.normal, Shown(button), "a zero fade restores the current state at once");

            button.interactive = false;
            button.HandlePointerClick(Pointer());
            button.HandleSubmit(new BaseEventData(m_Router));
            button.interactive = true;
            button.gameObject.SetActive(false);
            button.HandlePointerClick(Pointer());
            Assert.AreEqual(2, clicks);

            button.gameObject.SetActive(true);
            button.clicked = null;
            button.HandlePointerClick(Pointer());
        }

        Toggle NewMember(ToggleSet set, string name, List<string> heard)
        {
            var toggle = NewControl<Toggle>(name, Vector2.zero);
            toggle.toggleSet = set;
            toggle.changed.AddListener(on => heard.Add(name + "=" + on));
            return toggle;
        }

        [Test]
        public void ToggleSetKeepsOneOnUnlessAllOffIsAllowed()
        {
            var set = NewRect("set").gameObject.AddComponent<ToggleSet>();
            var heard = new List<string>();
            Toggle a = NewMember(set, "a", heard);
            Toggle b = NewMember(set, "b", heard);
            CollectionAssert.AreEqual(new[] { a, b }, set.members);

            a.isOn = true;
            b.isOn = true;
            CollectionAssert.AreEqual(new[] { "a=True", "a=False", "b=True" }, heard, "others go off first");

            heard.Clear();
            b.isOn = true;
            CollectionAssert.IsEmpty(heard, "the same value runs nothing");
            b.isOn = false;
            Assert.IsTrue(b.isOn, "the last one on stays on");
            CollectionAssert.AreEqual(new[] { "b=True" }, heard);

            set.allowAllOff = true;
            b.isOn = false;
            Assert.IsFalse(set.AnyOn());
            set.allowAllOff = false;
            a.isOn = true;
            set.TurnAllOff();
            Assert.IsFalse(a.isOn);
            Assert.IsFalse(set.allowAllOff, "restored");

            b.enabled = false;
            CollectionAssert.AreEqual(new[] { a }, set.members);
            Assert.Throws<System.ArgumentException>(() => set.MemberTurnedOn(b));
        }

        [Test]
        public void ToggleFlipsOnLeftClicksOnlyAndShowsItsCheck()
        {
            var toggle = NewControl<Toggle>("toggle", Vector2.zero);
            GameObject check = NewRect("check", toggle.transform).gameObject;
            check.AddComponent<CanvasRenderer>();
            toggle.checkGraphic = check.AddComponent<QuadGraphic>();
            toggle.fade = ToggleFade.Instant;

            toggle.HandlePointerClick(Pointer(PointerButton.Middle));
            Assert.IsFalse(toggle.isOn);
            toggle.HandlePointerClick(Pointer());
            Assert.IsTrue(toggle.isOn);
            Assert.AreEqual(1f, toggle.checkGraphic.canvasRenderer.GetColor().a);
            toggle.HandleSubmit(new BaseEventData(m_Router));
            Assert.IsFalse(toggle.isOn);
            Assert.AreEqual(0f, toggle.checkGraphic.canvasRenderer.GetColor().a);
            toggle.interactive = false;
            toggle.HandlePointerClick(Pointer());
            Assert.IsFalse(toggle.isOn);
        }

        // The test controller's only trigger is "Jump"; the other names are missing
        // parameters, which the animator ignores.
        [Test]
        public void TriggerTransitionResetsTheStateTriggersAndSetsTheNewOne()
        {
            var control = NewControl<InteractiveControl>("control", Vector2.zero);
            control.navigation = new NavigationSettings(NavigationMode.Off);
            Animator animator = control.gameObject.AddComponent<Animator>();
            control.triggerNames = new StateTriggerNames { pressed = "Jump" };
            control.transitionKind = TransitionKind.Trigger;
            PointerEventData pointer = Pointer();
            control.HandlePointerEnter(pointer);
            control.HandlePointerDown(pointer);
            Assert.IsFalse(animator.GetBool("Jump"), "without a controller nothing is set");

            UIProbe.AttachTestController(animator);
            control.HandlePointerUp(pointer);
            control.HandlePointerDown(pointer);
            Assert.IsTrue(animator.GetBool("Jump"));
            control.HandlePointerUp(pointer);
            Assert.AreEqual(ControlState.Highlighted, control.currentState);
            Assert.IsFalse(animator.GetBool("Jump"), "reset before the highlighted trigger is set");

            control.triggerNames = new StateTriggerNames { highlighted = "Jump" };
            Assert.IsTrue(animator.GetBool("Jump"), "a property change shows the state again");
            control.enabled = false;
            Assert.IsFalse(animator.GetBool("Jump"), "disabling shows the normal trigger");
        }
    }
}
