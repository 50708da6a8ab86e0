using System;
using System.Collections;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // A track with a handle: the handle's length is the visible fraction of some
    // content, its position a value between 0 and 1.
    public class ScrollBarControl : InteractiveControl, IBeginDragHandler, IDragHandler,
        IInitializePotentialDragHandler, ICanvasElement
    {
        [Serializable]
        public class ChangedEvent : ListenerEvent<float>
        {
        }

        [SerializeField] private RectTransform m_HandleTransform;
        [SerializeField] private SlideDirection m_Direction = SlideDirection.Rightward;
        [SerializeField] private float m_Value = 1f;
        [SerializeField] private float m_HandleSize = 0.2f;
        [SerializeField] private int m_Steps;
        [SerializeField] private ChangedEvent m_Changed = new ChangedEvent();
        private RectTransform m_HandleArea;
        private Vector2 m_GrabOffset = Vector2.zero;
        private bool m_RepeatActive;
        private Coroutine m_RepeatRoutine;

        public RectTransform handleTransform
        {
            get { return m_HandleTransform; }
            set { if (PropertySetHelper.SetReference(ref m_HandleTransform, value)) { CacheParts(); RefreshVisuals(); } }
        }
        public SlideDirection direction
        {
            get { return m_Direction; }
            set { if (PropertySetHelper.SetValue(ref m_Direction, value)) RefreshVisuals(); }
        }
        public float handleSize
        {
            get { return m_HandleSize; }
            set { if (PropertySetHelper.SetValue(ref m_HandleSize, Mathf.Clamp01(value))) RefreshVisuals(); }
        }
        public int steps
        {
            get { return m_Steps; }
            set { if (PropertySetHelper.SetValue(ref m_Steps, value)) { Assign(m_Value, true); RefreshVisuals(); } }
        }
        public float value
        {
            get
            {
                if (m_Steps < 2)
                    return m_Value;
                return Mathf.Round(m_Value * (m_Steps - 1)) / (m_Steps - 1);
            }
            set { Assign(value, true); }
        }
        public ChangedEvent changed { get { return m_Changed; } set { m_Changed = value; } }
        public float stepSize { get { return m_Steps < 2 ? 0.1f : 1f / (m_Steps - 1); } }
        public RectTransform handleArea { get { return m_HandleArea; } }
        public Vector2 grabOffset { get { return m_GrabOffset; } }
        public bool repeatActive { get { return m_RepeatActive; } }

        private int axis { get { return AxisMoves.AxisOf(m_Direction); } }
        private bool reversed { get { return AxisMoves.IsReversed(m_Direction); } }

        // Compares the previous raw value with the new stepped one.
        public void Assign(float input, bool notify)
        {
            float previous = m_Value;
            m_Value = Mathf.Clamp01(input);
            if (previous == value)
                return;
            RefreshVisuals();
            // An event set to null has no listeners to tell.
            if (notify && m_Changed != null)
                m_Changed.Invoke(value);
        }

        public void SetDirection(SlideDirection newDirection, bool flipLayout)
        {
            SlideDirection old = m_Direction;
            direction = newDirection;
            if (flipLayout)
                AxisMoves.FlipLayout(this, old, newDirection);
        }

        private void CacheParts()
        {
            if (m_HandleTransform != null && m_HandleTransform.parent != null)
                m_HandleArea = m_HandleTransform.parent.GetComponent<RectTransform>();
            else
                m_HandleArea = null;
        }

        private void RefreshVisuals()
        {
            if (m_HandleArea == null)
                return;
            int a = axis;
            Vector2 anchorMin = Vector2.zero;
            Vector2 anchorMax = Vector2.one;
            float m = value * (1 - m_HandleSize);
            if (reversed)
            {
                anchorMin[a] = 1 - m - m_HandleSize;
                anchorMax[a] = 1 - m;
            }
            else
            {
                anchorMin[a] = m;
                anchorMax[a] = m + m_HandleSize;
            }
            m_HandleTransform.anchorMin = anchorMin;
            m_HandleTransform.anchorMax = anchorMax;
        }

        private void DragTo(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left || m_HandleArea == null)
                return;
            Vector2 local;
            if (!RectTransformUtility.ScreenPointToLocalPointOnPlane(m_HandleArea, eventData.screenPosition,
                    eventData.pressHitCamera, out local))
                return;
            Vector2 corner = local - m_GrabOffset - m_HandleArea.rect.position -
                             (m_HandleTransform.rect.size - m_HandleTransform.sizeDelta) * 0.5f;
            float track = axis == 0 ? m_HandleArea.rect.width : m_HandleArea.rect.height;
            float room = track * (1 - m_HandleSize);
            if (room <= 0)
                return;
            switch (m_Direction)
            {
                case SlideDirection.Rightward: Assign(corner.x / room, true); break;
                case SlideDirection.Leftward: Assign(1f - corner.x / room, true); break;
                case SlideDirection.Upward: Assign(corner.y / room, true); break;
                case SlideDirection.Downward: Assign(1f - corner.y / room, true); break;
            }
        }

        // Pages towards the pointer once a frame while it is held beside the handle.
        private IEnumerator RepeatPage(PointerEventData eventData)
        {
            while (m_RepeatActive)
            {
                Vector2 local;
                if (!RectTransformUtility.RectangleContainsScreenPoint(m_HandleTransform, eventData.screenPosition,
                        eventData.currentHitCamera) &&
                    RectTransformUtility.ScreenPointToLocalPointOnPlane(m_HandleTransform, eventData.screenPosition,
                        eventData.pressHitCamera, out local))
                {
                    float c = axis == 0 ? local.x : local.y;
                    if (c < 0)
                        value = value - m_HandleSize;
                    else
                        value = value + m_HandleSize;
                }
                yield return new WaitForEndOfFrame();
            }
            if (m_RepeatRoutine != null)
                StopCoroutine(m_RepeatRoutine);
        }

        private bool CanDrag(PointerEventData eventData)
        {
            return IsLive() && IsInteractive() && eventData.pressedButton == PointerButton.Left;
        }

        public override void HandlePointerDown(PointerEventData eventData)
        {
            if (!CanDrag(eventData))
                return;
            base.HandlePointerDown(eventData);
            m_RepeatActive = true;
            m_RepeatRoutine = StartCoroutine(RepeatPage(eventData));
        }

        public override void HandlePointerUp(PointerEventData eventData)
        {
            base.HandlePointerUp(eventData);
            m_RepeatActive = false;
        }

        public virtual void HandleBeginDrag(PointerEventData eventData)
        {
            m_RepeatActive = false;
            if (!CanDrag(eventData) || m_HandleArea == null)
                return;
            m_GrabOffset = Vector2.zero;
            Vector2 local;
            if (RectTransformUtility.RectangleContainsScreenPoint(m_HandleTransform, eventData.screenPosition,
                    eventData.currentHitCamera) &&
                RectTransformUtility.ScreenPointToLocalPointOnPlane(m_HandleTransform, eventData.screenPosition,
                    eventData.pressHitCamera, out local))
                m_GrabOffset = local - m_HandleTransform.rect.center;
        }

        public virtual void HandleDrag(PointerEventData eventData)
        {
            if (CanDrag(eventData) && m_HandleArea != null)
                DragTo(eventData);
        }

        public virtual void HandleInitializePotentialDrag(PointerEventData eventData)
        {
            eventData.applyDragThreshold = false;
        }

        public override void HandleMove(MoveEventData eventData)
        {
            if (!AxisMoves.StepValue(this, eventData, axis, reversed, value, stepSize, v => Assign(v, true)))
                base.HandleMove(eventData);
        }

        public override InteractiveControl NeighbourLeft() { return AxisMoves.AutoAlong(this, axis, 0) ? null : base.NeighbourLeft(); }
        public override InteractiveControl NeighbourRight() { return AxisMoves.AutoAlong(this, axis, 0) ? null : base.NeighbourRight(); }
        public override InteractiveControl NeighbourUp() { return AxisMoves.AutoAlong(this, axis, 1) ? null : base.NeighbourUp(); }
        public override InteractiveControl NeighbourDown() { return AxisMoves.AutoAlong(this, axis, 1) ? null : base.NeighbourDown(); }

        public virtual Transform elementTransform { get { return transform; } }
        public virtual bool IsDead() { return HasBeenDestroyed(); }
        public virtual void RebuildForStage(CanvasRebuildStage stage) { }

        protected override void OnEnable()
        {
            base.OnEnable();
            CacheParts();
            Assign(m_Value, false);
            RefreshVisuals();
        }

        protected override void OnRectTransformDimensionsChange() { RefreshVisuals(); }
    }
}
