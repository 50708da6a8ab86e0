using System.Text;

namespace OrvexEngine.EventSystems
{
    // The mouse's three buttons and wheel, and navigation by named axes and
    // buttons of the input settings.
    public class MouseKeyboardInputModule : PointerModuleBase
    {
        [SerializeField] private string m_HorizontalAxis = "Horizontal";
        [SerializeField] private string m_VerticalAxis = "Vertical";
        [SerializeField] private string m_SubmitButton = "Submit";
        [SerializeField] private string m_CancelButton = "Cancel";
        [SerializeField] private float m_MovesPerSecond = 10f;
        [SerializeField] private bool m_AllowOnMobile;
        private float m_NextMoveTime;
        private Vector2 m_PreviousMousePosition;
        private Vector2 m_MousePosition;

        public string horizontalAxisName { get { return m_HorizontalAxis; } set { m_HorizontalAxis = value; } }
        public string verticalAxisName { get { return m_VerticalAxis; } set { m_VerticalAxis = value; } }
        public string submitButtonName { get { return m_SubmitButton; } set { m_SubmitButton = value; } }
        public string cancelButtonName { get { return m_CancelButton; } set { m_CancelButton = value; } }
        public float movesPerSecond { get { return m_MovesPerSecond; } set { m_MovesPerSecond = value; } }
        public bool allowOnMobile { get { return m_AllowOnMobile; } set { m_AllowOnMobile = value; } }
        public int inputMode { get { return 0; } }

        public override bool IsSupported() { return m_AllowOnMobile; }

        public override void Refresh()
        {
            m_PreviousMousePosition = m_MousePosition;
            m_MousePosition = input.mousePosition;
        }

        public override bool CanActivate()
        {
            if (!base.CanActivate())
                return false;
            return input.GetButtonDown(m_SubmitButton) || input.GetButtonDown(m_CancelButton) ||
                   !Mathf.Approximately(input.GetAxisRaw(m_HorizontalAxis), 0f) ||
                   !Mathf.Approximately(input.GetAxisRaw(m_VerticalAxis), 0f) ||
                   (m_MousePosition - m_PreviousMousePosition).sqrMagnitude > 0f ||
                   input.GetMouseButtonDown(0);
        }

        public override void Activate()
        {
            m_MousePosition = input.mousePosition;
            m_PreviousMousePosition = m_MousePosition;
            GameObject target = router.selected;
            if (target == null)
                target = router.previousSelected;
            if (target == null)
                target = router.firstSelected;
            router.Select(null, PlainEventData());
            router.Select(target, PlainEventData());
        }

        public override void Deactivate()
        {
            ClearPointersAndSelection();
        }

        public override void Process()
        {
            bool consumed = SendUpdateToSelected();
            if (router.sendNavigation)
            {
                if (!consumed)
                    consumed = SendMoveToSelected();
                if (!consumed)
                    SendSubmitToSelected();
            }
            ProcessMouse();
        }

        protected bool SendUpdateToSelected()
        {
            if (router.selected == null)
                return false;
            BaseEventData data = PlainEventData();
            EventDispatch.SendTo(router.selected, data, EventDispatch.callUpdateSelected);
            return data.IsConsumed();
        }

        protected bool SendSubmitToSelected()
        {
            if (router.selected == null)
                return false;
            BaseEventData data = PlainEventData();
            if (input.GetButtonDown(m_SubmitButton))
                EventDispatch.SendTo(router.selected, data, EventDispatch.callSubmit);
            if (input.GetButtonDown(m_CancelButton))
                EventDispatch.SendTo(router.selected, data, EventDispatch.callCancel);
            return data.IsConsumed();
        }

        private bool MoveAllowed(float time)
        {
            return input.GetButtonDown(m_HorizontalAxis) || input.GetButtonDown(m_VerticalAxis) ||
                   time > m_NextMoveTime;
        }

        private Vector2 RawMoveVector()
        {
            var move = new Vector2(input.GetAxisRaw(m_HorizontalAxis), input.GetAxisRaw(m_VerticalAxis));
            if (input.GetButtonDown(m_HorizontalAxis))
                move.x = move.x < 0 ? -1f : (move.x > 0 ? 1f : 0f);
            if (input.GetButtonDown(m_VerticalAxis))
                move.y = move.y < 0 ? -1f : (move.y > 0 ? 1f : 0f);
            return move;
        }

        protected bool SendMoveToSelected()
        {
            float time = input.unscaledTime;
            if (!MoveAllowed(time))
                return false;
            Vector2 move = RawMoveVector();
            MoveEventData data = MoveEventFor(move.x, move.y, 0.6f);
            if (!Mathf.Approximately(data.vector.x, 0f) || !Mathf.Approximately(data.vector.y, 0f))
                EventDispatch.SendTo(router.selected, data, EventDispatch.callMove);
            m_NextMoveTime = time + 1f / m_MovesPerSecond;
            return data.IsConsumed();
        }

        private static bool MouseInUse(bool pressed, bool released, PointerEventData left)
        {
            return pressed || released || left.IsMoving() || left.HasScroll();
        }

        protected void ProcessMouse()
        {
            MouseButtonsState buttons = MousePointers();
            ButtonFrameData left = buttons.SlotFor(PointerButton.Left).data;
            if (!MouseInUse(buttons.AnyPressed(), buttons.AnyReleased(), left.pointer))
                return;
            ProcessButtonPress(left);
            ProcessHover(left.pointer);
            ProcessDragging(left.pointer);
            ButtonFrameData right = buttons.SlotFor(PointerButton.Right).data;
            ProcessButtonPress(right);
            ProcessDragging(right.pointer);
            ButtonFrameData middle = buttons.SlotFor(PointerButton.Middle).data;
            ProcessButtonPress(middle);
            ProcessDragging(middle.pointer);

            if (!Mathf.Approximately(left.pointer.scrollAmount.sqrMagnitude, 0f))
            {
                GameObject scrolled = EventDispatch.FindHandlerObject<IScrollHandler>(left.pointer.currentHit.hitObject);
                EventDispatch.SendUpHierarchy(scrolled, left.pointer, EventDispatch.callScroll);
            }
        }

        protected void ProcessButtonPress(ButtonFrameData button)
        {
            if (button.PressedThisFrame())
                HandlePress(button.pointer, false);
            if (button.ReleasedThisFrame())
                HandleRelease(button.pointer, false);
        }
    }
}
