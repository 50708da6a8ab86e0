using System;
using System.Collections.Generic;
using System.Reflection;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // Writes every event it receives into one shared log as "object:event".
    public class EventRecorder : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
        IPointerUpHandler, IPointerClickHandler, ISelectHandler, IDeselectHandler, IUpdateSelectedHandler,
        IMoveHandler, ISubmitHandler, ICancelHandler, IScrollHandler
    {
        public static readonly List<string> log = new List<string>();
        public bool throwOnDown;
        public bool consumeUpdate;
        public int lastClickSeries;
        public MoveHeading lastHeading = MoveHeading.None;

        void Note(string what) { log.Add(name + ":" + what); }

        public void HandlePointerEnter(PointerEventData data) { Note("enter"); }
        public void HandlePointerExit(PointerEventData data) { Note("exit"); }
        public void HandlePointerDown(PointerEventData data)
        {
            Note("down");
            if (throwOnDown)
                throw new InvalidOperationException("receiver failed on purpose");
        }
        public void HandlePointerUp(PointerEventData data) { Note("up"); }
        public void HandlePointerClick(PointerEventData data)
        {
            Note("click:" + data.pressedButton);
            lastClickSeries = data.clickSeries;
        }
        public void HandleSelect(BaseEventData data) { Note("select"); }
        public void HandleDeselect(BaseEventData data) { Note("deselect"); }
        public void HandleUpdateSelected(BaseEventData data)
        {
            Note("update");
            if (consumeUpdate)
                data.Consume();
        }
        public void HandleMove(MoveEventData data) { Note("move"); lastHeading = data.heading; }
        public void HandleSubmit(BaseEventData data) { Note("submit"); }
        public void HandleCancel(BaseEventData data) { Note("cancel"); }
        public void HandleScroll(PointerEventData data) { Note("scroll"); }
    }

    public class DragRecorder : MonoBehaviour, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler,
        IEndDragHandler, IDropHandler
    {
        void Note(string what) { EventRecorder.log.Add(name + ":" + what); }

        public void HandleInitializePotentialDrag(PointerEventData data) { Note("potential-drag"); }
        public void HandleBeginDrag(PointerEventData data) { Note("begin-drag"); }
        public void HandleDrag(PointerEventData data) { Note("drag"); }
        public void HandleEndDrag(PointerEventData data) { Note("end-drag"); }
        public void HandleDrop(PointerEventData data) { Note("drop"); }
    }

    // Reports whatever object the test places under a screen point.
    public class ScriptedRaycaster : Raycaster
    {
        public Func<Vector2, GameObject> objectAt = p => null;
        public Camera cameraToReport;

        public override Camera viewCamera { get { return cameraToReport; } }

        public override void Cast(PointerEventData pointer, List<RaycastResult> results)
        {
            GameObject hit = objectAt(pointer.screenPosition);
            if (hit != null)
                results.Add(new RaycastResult { hitObject = hit, raycaster = this, orderIndex = results.Count });
        }
    }

    // A router whose frame the test runs by hand.
    public class SteppedRouter : UIEventRouter
    {
        public void Step() { Update(); }
        public void SetFirstSelected(GameObject target)
        {
            typeof(UIEventRouter).GetField("m_FirstSelected", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(this, target);
        }
    }

    // Input of one frame as the tests set it.
    internal class FakeInput : UIInputSource
    {
        public Vector2 mouse;
        public Vector2 scroll;
        public readonly bool[] buttonDown = new bool[3];
        public readonly bool[] buttonUp = new bool[3];
        public readonly HashSet<string> namedDown = new HashSet<string>();
        public readonly Dictionary<string, float> axes = new Dictionary<string, float>();
        public readonly List<Touch> touches = new List<Touch>();
        public float time;

        public override Vector2 mousePosition { get { return mouse; } }
        public override Vector2 mouseScrollDelta { get { return scroll; } }
        public override bool GetMouseButtonDown(int button) { return buttonDown[button]; }
        public override bool GetMouseButtonUp(int button) { return buttonUp[button]; }
        public override bool GetButtonDown(string name) { return namedDown.Contains(name); }
        public override float GetAxisRaw(string name)
        {
            float value;
            return axes.TryGetValue(name, out value) ? value : 0f;
        }
        public override int touchCount { get { return touches.Count; } }
        public override Touch GetTouch(int index) { return touches[index]; }
        public override float unscaledTime { get { return time; } }

        // Clears the one-frame edges; positions, axes and time stay.
        public void NextFrame()
        {
            for (int i = 0; i < 3; i++)
                buttonDown[i] = buttonUp[i] = false;
            namedDown.Clear();
            scroll = Vector2.zero;
        }

        public static Touch MakeTouch(int finger, Vector2 position, TouchPhase phase)
        {
            object boxed = new Touch();
            SetField(boxed, "m_FingerId", finger);
            SetField(boxed, "m_Position", position);
            SetField(boxed, "m_Phase", phase);
            return (Touch)boxed;
        }

        static void SetField(object target, string field, object value)
        {
            typeof(Touch).GetField(field, BindingFlags.NonPublic | BindingFlags.Instance).SetValue(target, value);
        }
    }
}
