using System.Collections.Generic;
using System.Text;

namespace OrvexEngine.EventSystems
{
    // One event record per pointer (touch finger or mouse button), sampled with
    // one raycast per pointer each frame.
    public abstract class PointerModuleBase : InputModule
    {
        public const int LeftMouseId = -1;
        public const int RightMouseId = -2;
        public const int MiddleMouseId = -3;

        protected readonly Dictionary<int, PointerEventData> pointers = new Dictionary<int, PointerEventData>();
        private readonly MouseButtonsState m_MouseButtons = new MouseButtonsState();

        protected bool FindOrCreatePointer(int id, out PointerEventData data, bool create)
        {
            if (pointers.TryGetValue(id, out data))
                return false;
            if (!create)
            {
                data = null;
                return false;
            }
            data = new PointerEventData(router) { sourceId = id };
            pointers[id] = data;
            return true;
        }

        protected PointerEventData LastPointer(int id)
        {
            PointerEventData data;
            pointers.TryGetValue(id, out data);
            return data;
        }

        protected void ForgetPointer(PointerEventData data)
        {
            pointers.Remove(data.sourceId);
        }

        protected static void CopyPointerState(PointerEventData from, PointerEventData to)
        {
            to.screenPosition = from.screenPosition;
            to.frameDelta = from.frameDelta;
            to.scrollAmount = from.scrollAmount;
            to.currentHit = from.currentHit;
        }

        protected static ButtonFrameState FrameStateOf(int button)
        {
            bool down = input.GetMouseButtonDown(button);
            bool up = input.GetMouseButtonUp(button);
            if (down && up)
                return ButtonFrameState.PressAndRelease;
            if (down)
                return ButtonFrameState.Pressed;
            if (up)
                return ButtonFrameState.Released;
            return ButtonFrameState.Unchanged;
        }

        public static bool DragThresholdPassed(Vector2 pressPosition, Vector2 position, float threshold, bool apply)
        {
            if (!apply)
                return true;
            return (pressPosition - position).sqrMagnitude >= threshold * threshold;
        }

        public override bool IsPointerOverTarget(int pointerId)
        {
            PointerEventData data = LastPointer(pointerId);
            return data != null && data.hoverTarget != null;
        }

        private void SampleHit(PointerEventData data)
        {
            router.CastAll(data, hitBuffer);
            data.currentHit = FirstValidHit(hitBuffer);
            hitBuffer.Clear();
        }

        protected PointerEventData TouchPointerFor(Touch touch, out bool pressed, out bool released)
        {
            PointerEventData data;
            bool created = FindOrCreatePointer(touch.fingerId, out data, true);
            data.ResetConsumed();
            pressed = created || touch.phase == TouchPhase.Began;
            released = touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled;
            if (created)
                data.screenPosition = touch.position;
            data.frameDelta = pressed ? Vector2.zero : touch.position - data.screenPosition;
            data.screenPosition = touch.position;
            data.pressedButton = PointerButton.Left;
            SampleHit(data);
            return data;
        }

        protected virtual MouseButtonsState MousePointers()
        {
            PointerEventData left;
            bool created = FindOrCreatePointer(LeftMouseId, out left, true);
            left.ResetConsumed();
            Vector2 position = input.mousePosition;
            if (created)
                left.screenPosition = position;
            left.frameDelta = position - left.screenPosition;
            left.screenPosition = position;
            left.scrollAmount = input.mouseScrollDelta;
            left.pressedButton = PointerButton.Left;
            SampleHit(left);

            PointerEventData right;
            FindOrCreatePointer(RightMouseId, out right, true);
            CopyPointerState(left, right);
            right.pressedButton = PointerButton.Right;
            PointerEventData middle;
            FindOrCreatePointer(MiddleMouseId, out middle, true);
            CopyPointerState(left, middle);
            middle.pressedButton = PointerButton.Middle;

            m_MouseButtons.SetSlot(PointerButton.Left, FrameStateOf(0), left);
            m_MouseButtons.SetSlot(PointerButton.Right, FrameStateOf(1), right);
            m_MouseButtons.SetSlot(PointerButton.Middle, FrameStateOf(2), middle);
            return m_MouseButtons;
        }

        protected virtual void ProcessHover(PointerEventData data)
        {
            UpdateHover(data, data.currentHit.hitObject);
        }

        protected virtual void ProcessDragging(PointerEventData data)
        {
            bool moving = data.IsMoving();
            if (moving && data.dragTarget != null && !data.isDragging &&
                DragThresholdPassed(data.pressScreenPosition, data.screenPosition, router.dragThreshold,
                    data.applyDragThreshold))
            {
                EventDispatch.SendTo(data.dragTarget, data, EventDispatch.callBeginDrag);
                data.isDragging = true;
            }
            if (data.isDragging && moving && data.dragTarget != null)
            {
                if (data.pressTarget != data.dragTarget)
                {
                    EventDispatch.SendTo(data.pressTarget, data, EventDispatch.callPointerUp);
                    data.clickEligible = false;
                    data.pressTarget = null;
                    data.rawPressTarget = null;
                }
                EventDispatch.SendTo(data.dragTarget, data, EventDispatch.callDrag);
            }
        }

        protected void ClearPointersAndSelection()
        {
            BaseEventData plain = PlainEventData();
            foreach (PointerEventData data in pointers.Values)
                UpdateHover(data, null);
            pointers.Clear();
            if (router != null)
                router.Select(null, plain);
        }

        protected void DropSelectionIfElsewhere(GameObject over, BaseEventData eventData)
        {
            GameObject receiver = EventDispatch.FindHandlerObject<ISelectHandler>(over);
            if (receiver != router.selected)
                router.Select(null, eventData);
        }

        // Press then release of one pointer's sample; both can fall on one frame.
        protected void HandlePress(PointerEventData data, bool touch)
        {
            GameObject over = data.currentHit.hitObject;
            data.clickEligible = true;
            data.frameDelta = Vector2.zero;
            data.isDragging = false;
            data.applyDragThreshold = true;
            data.pressScreenPosition = data.screenPosition;
            data.pressHit = data.currentHit;
            DropSelectionIfElsewhere(over, data);
            if (touch && data.hoverTarget != over)
                UpdateHover(data, over);

            GameObject target = EventDispatch.SendUpHierarchy(over, data, EventDispatch.callPointerDown);
            if (target == null)
                target = EventDispatch.FindHandlerObject<IPointerClickHandler>(over);

            float now = input.unscaledTime;
            if (target == data.previousPressTarget)
            {
                if (now - data.lastClickTime < ClickInterval)
                    data.clickSeries = data.clickSeries + 1;
                else
                    data.clickSeries = 1;
                data.lastClickTime = now;
            }
            else
            {
                data.clickSeries = 1;
            }
            data.pressTarget = target;
            data.rawPressTarget = over;
            data.lastClickTime = now;

            data.dragTarget = EventDispatch.FindHandlerObject<IDragHandler>(over);
            if (data.dragTarget != null)
                EventDispatch.SendTo(data.dragTarget, data, EventDispatch.callInitializePotentialDrag);
        }

        protected void HandleRelease(PointerEventData data, bool touch)
        {
            GameObject over = data.currentHit.hitObject;
            EventDispatch.SendTo(data.pressTarget, data, EventDispatch.callPointerUp);
            GameObject clickTarget = EventDispatch.FindHandlerObject<IPointerClickHandler>(over);
            if (data.pressTarget == clickTarget && data.clickEligible)
                EventDispatch.SendTo(data.pressTarget, data, EventDispatch.callPointerClick);
            else if (data.dragTarget != null)
                EventDispatch.SendUpHierarchy(over, data, EventDispatch.callDrop);
            data.clickEligible = false;
            data.pressTarget = null;
            data.rawPressTarget = null;
            if (data.dragTarget != null && data.isDragging)
                EventDispatch.SendTo(data.dragTarget, data, EventDispatch.callEndDrag);
            data.isDragging = false;
            data.dragTarget = null;

            if (touch)
            {
                EventDispatch.SendUpHierarchy(data.hoverTarget, data, EventDispatch.callPointerExit);
                data.hoverTarget = null;
            }
            else if (over != data.hoverTarget)
            {
                UpdateHover(data, null);
                UpdateHover(data, over);
            }
        }

        // Two presses on one target closer than this make a series.
        public const float ClickInterval = 0.3f;

        public override string ToString()
        {
            var text = new StringBuilder();
            text.AppendLine(GetType().Name);
            text.AppendLine();
            foreach (KeyValuePair<int, PointerEventData> entry in pointers)
            {
                if (entry.Value == null)
                    continue;
                text.AppendLine("Pointer " + entry.Key);
                text.AppendLine(entry.Value.ToString());
            }
            return text.ToString();
        }
    }
}
