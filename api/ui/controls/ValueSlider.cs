using System;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Moves along a value control's axis change its value when no neighbour
    // lies that way; everything else is navigation.
    internal static class AxisMoves
    {
        public static int AxisOf(SlideDirection direction)
        {
            return direction == SlideDirection.Rightward || direction == SlideDirection.Leftward ? 0 : 1;
        }

        public static bool IsReversed(SlideDirection direction)
        {
            return direction == SlideDirection.Leftward || direction == SlideDirection.Downward;
        }

        // Turns or mirrors a control's layout to follow a change of direction.
        public static void FlipLayout(Component control, SlideDirection from, SlideDirection to)
        {
            var rect = control.transform as RectTransform;
            if (AxisOf(to) != AxisOf(from))
                RectTransformUtility.SwapLayoutAxes(rect, true, true);
            if (IsReversed(to) != IsReversed(from))
                RectTransformUtility.MirrorLayoutOnAxis(rect, AxisOf(to), true, true);
        }

        public static bool AutoAlong(InteractiveControl control, int axis, int along)
        {
            return control.navigation.mode == NavigationMode.Auto && axis == along;
        }

        // True when the move was taken as a value step; false leaves it to navigation.
        public static bool StepValue(InteractiveControl control, MoveEventData eventData, int axis, bool reversed,
            float value, float step, Action<float> assign)
        {
            if (!control.IsLive() || !control.IsInteractive())
                return false;
            switch (eventData.heading)
            {
                case MoveHeading.Left:
                    if (axis != 0 || control.NeighbourLeft() != null) return false;
                    assign(reversed ? value + step : value - step);
                    return true;
                case MoveHeading.Right:
                    if (axis != 0 || control.NeighbourRight() != null) return false;
                    assign(reversed ? value - step : value + step);
                    return true;
                case MoveHeading.Up:
                    if (axis != 1 || control.NeighbourUp() != null) return false;
                    assign(reversed ? value - step : value + step);
                    return true;
                case MoveHeading.Down:
                    if (axis != 1 || control.NeighbourDown() != null) return false;
                    assign(reversed ? value + step : value - step);
                    return true;
                default:
                    return true;
            }
        }
    }

    // A number between a minimum and a maximum, picked by dragging a handle,
    // pressing on the track or moving along the slider's axis.
    public class ValueSlider : InteractiveControl, IDragHandler, IInitializePotentialDragHandler, ICanvasElement
    {
        [Serializable]
        public class ChangedEvent : ListenerEvent<float>
        {
        }

        [SerializeField] private RectTransform m_FillTransform;
        [SerializeField] private RectTransform m_HandleTransform;
        [SerializeField] private SlideDirection m_Direction = SlideDirection.Rightward;
        [SerializeField] private float m_MinValue;
        [SerializeField] private float m_MaxValue = 1f;
        [SerializeField] private bool m_IntegersOnly;
        [SerializeField] private float m_Value = 1f;
        [SerializeField] private ChangedEvent m_Changed = new ChangedEvent();
        private SpriteImage m_FillImage;
        private Transform m_FillPart;
        private RectTransform m_FillArea;
        private Transform m_HandlePart;
        private RectTransform m_HandleArea;
        private Vector2 m_GrabOffset = Vector2.zero;

        public RectTransform fillTransform
        {
            get { return m_FillTransform; }
            set { if (PropertySetHelper.SetReference(ref m_FillTransform, value)) { CacheParts(); RefreshVisuals(); } }
        }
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
        public float minValue
        {
            get { return m_MinValue; }
            set { if (PropertySetHelper.SetValue(ref m_MinValue, value)) { Assign(m_Value, true); RefreshVisuals(); } }
        }
        public float maxValue
        {
            get { return m_MaxValue; }
            set { if (PropertySetHelper.SetValue(ref m_MaxValue, value)) { Assign(m_Value, true); RefreshVisuals(); } }
        }
        public bool integersOnly
        {
            get { return m_IntegersOnly; }
            set { if (PropertySetHelper.SetValue(ref m_IntegersOnly, value)) { Assign(m_Value, true); RefreshVisuals(); } }
        }

        public float value
        {
            get { return m_IntegersOnly ? Mathf.Round(m_Value) : m_Value; }
            set { Assign(value, true); }
        }

        public float normalizedValue
        {
            get
            {
                if (Mathf.Approximately(m_MinValue, m_MaxValue))
                    return 0f;
                return Mathf.InverseLerp(m_MinValue, m_MaxValue, value);
            }
            set { this.value = Mathf.Lerp(m_MinValue, m_MaxValue, Mathf.Clamp01(value)); }
        }

        public ChangedEvent changed { get { return m_Changed; } set { m_Changed = value; } }
        public float stepSize { get { return m_IntegersOnly ? 1f : (m_MaxValue - m_MinValue) * 0.1f; } }
        public SpriteImage fillImage { get { return m_FillImage; } }
        public RectTransform fillArea { get { return m_FillArea; } }
        public RectTransform handleArea { get { return m_HandleArea; } }
        public Vector2 grabOffset { get { return m_GrabOffset; } }

        private int axis { get { return AxisMoves.AxisOf(m_Direction); } }
        private bool reversed { get { return AxisMoves.IsReversed(m_Direction); } }

        public void Assign(float input, bool notify)
        {
            float v = Mathf.Clamp(input, m_MinValue, m_MaxValue);
            if (m_IntegersOnly)
                v = Mathf.Round(v);
            if (m_Value == v)
                return;
            m_Value = v;
            RefreshVisuals();
            // An event set to null has no listeners to tell.
            if (notify && m_Changed != null)
                m_Changed.Invoke(v);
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
            if (m_FillTransform != null)
            {
                m_FillPart = m_FillTransform.transform;
                m_FillImage = m_FillTransform.GetComponent<SpriteImage>();
                if (m_FillPart.parent != null)
                    m_FillArea = m_FillPart.parent.GetComponent<RectTransform>();
            }
            else
            {
                m_FillArea = null;
                m_FillImage = null;
            }
            if (m_HandleTransform != null)
            {
                m_HandlePart = m_HandleTransform.transform;
                if (m_HandlePart.parent != null)
                    m_HandleArea = m_HandlePart.parent.GetComponent<RectTransform>();
            }
            else
            {
                m_HandleArea = null;
            }
        }

        private void RefreshVisuals()
        {
            float n = normalizedValue;
            int a = axis;
            if (m_FillArea != null)
            {
                Vector2 anchorMin = Vector2.zero;
                Vector2 anchorMax = Vector2.one;
                if (m_FillImage != null && m_FillImage.imageKind == SpriteImageKind.Filled)
                    m_FillImage.fillFraction = n;
                else if (reversed)
                    anchorMin[a] = 1 - n;
                else
                    anchorMax[a] = n;
                m_FillTransform.anchorMin = anchorMin;
                m_FillTransform.anchorMax = anchorMax;
            }
            if (m_HandleArea != null)
            {
                Vector2 anchorMin = Vector2.zero;
                Vector2 anchorMax = Vector2.one;
                float p = reversed ? 1 - n : n;
                anchorMin[a] = anchorMax[a] = p;
                m_HandleTransform.anchorMin = anchorMin;
                m_HandleTransform.anchorMax = anchorMax;
            }
        }

        private void DragTo(PointerEventData eventData, Camera camera)
        {
            RectTransform area = m_HandleArea ?? m_FillArea;
            if (area == null)
                return;
            int a = axis;
            Rect rect = area.rect;
            if (rect.size[a] <= 0)
                return;
            Vector2 local;
            if (!RectTransformUtility.ScreenPointToLocalPointOnPlane(area, eventData.screenPosition, camera, out local))
                return;
            local -= rect.position;
            float t = Mathf.Clamp01((local - m_GrabOffset)[a] / rect.size[a]);
            normalizedValue = reversed ? 1f - t : t;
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
            m_GrabOffset = Vector2.zero;
            if (m_HandleArea != null &&
                RectTransformUtility.RectangleContainsScreenPoint(m_HandleTransform, eventData.screenPosition, eventData.currentHitCamera))
            {
                Vector2 local;
                if (RectTransformUtility.ScreenPointToLocalPointOnPlane(m_HandleTransform, eventData.screenPosition,
                        eventData.pressHitCamera, out local))
                    m_GrabOffset = local;
            }
            else
            {
                DragTo(eventData, eventData.pressHitCamera);
            }
        }

        public virtual void HandleDrag(PointerEventData eventData)
        {
            if (CanDrag(eventData))
                DragTo(eventData, eventData.pressHitCamera);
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
