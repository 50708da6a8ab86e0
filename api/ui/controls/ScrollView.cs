using System;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Moves a content rect inside its own rect by dragging and the wheel, with
    // springy or hard edges and gliding after release. All boxes are measured
    // in the view's local space; motion runs on unscaled time in LateUpdate.
    public class ScrollView : UIComponent, IBeginDragHandler, IDragHandler, IEndDragHandler,
        IInitializePotentialDragHandler, IScrollHandler, ICanvasElement
    {
        [Serializable]
        public class ChangedEvent : ListenerEvent<Vector2>
        {
        }

        // Replaced by tests, which have no frame clock.
        internal static Func<float> frameDelta = () => Time.unscaledDeltaTime;

        [SerializeField] private RectTransform m_Content;
        [SerializeField] private bool m_ScrollHorizontal = true;
        [SerializeField] private bool m_ScrollVertical = true;
        [SerializeField] private MovementMode m_Movement = MovementMode.Elastic;
        [SerializeField] private float m_SpringTime = 0.1f;
        [SerializeField] private bool m_KeepMomentum = true;
        [SerializeField] private float m_MomentumDecay = 0.135f;
        [SerializeField] private float m_WheelScale = 1f;
        [SerializeField] private ScrollBarControl m_HorizontalBar;
        [SerializeField] private ScrollBarControl m_VerticalBar;
        [SerializeField] private ChangedEvent m_Changed = new ChangedEvent();

        private RectTransform m_ViewRect;
        private readonly Vector3[] m_CornerScratch = new Vector3[4];
        private Vector2 m_DragStartCursor = Vector2.zero;
        private Vector2 m_DragStartContent = Vector2.zero;
        private Bounds m_ContentBox;
        private Bounds m_ViewBox;
        private Vector2 m_Velocity;
        private bool m_Dragging;
        private Vector2 m_LastContentPosition = Vector2.zero;
        private Bounds m_LastContentBox;
        private Bounds m_LastViewBox;
        private bool m_LayoutSeen;

        public RectTransform content { get { return m_Content; } set { m_Content = value; } }
        public bool scrollHorizontal { get { return m_ScrollHorizontal; } set { m_ScrollHorizontal = value; } }
        public bool scrollVertical { get { return m_ScrollVertical; } set { m_ScrollVertical = value; } }
        public MovementMode movement { get { return m_Movement; } set { m_Movement = value; } }
        public float springTime { get { return m_SpringTime; } set { m_SpringTime = value; } }
        public bool keepMomentum { get { return m_KeepMomentum; } set { m_KeepMomentum = value; } }
        public float momentumDecay { get { return m_MomentumDecay; } set { m_MomentumDecay = value; } }
        public float wheelScale { get { return m_WheelScale; } set { m_WheelScale = value; } }
        public ChangedEvent changed { get { return m_Changed; } set { m_Changed = value; } }
        public Vector2 velocity { get { return m_Velocity; } set { m_Velocity = value; } }
        public bool dragging { get { return m_Dragging; } }
        public Bounds contentBox { get { return m_ContentBox; } }
        public Bounds viewBox { get { return m_ViewBox; } }

        public ScrollBarControl horizontalBar
        {
            get { return m_HorizontalBar; }
            set
            {
                if (m_HorizontalBar != null)
                    m_HorizontalBar.changed.RemoveListener(OnHorizontalBar);
                m_HorizontalBar = value;
                if (m_HorizontalBar != null)
                    m_HorizontalBar.changed.AddListener(OnHorizontalBar);
            }
        }

        public ScrollBarControl verticalBar
        {
            get { return m_VerticalBar; }
            set
            {
                if (m_VerticalBar != null)
                    m_VerticalBar.changed.RemoveListener(OnVerticalBar);
                m_VerticalBar = value;
                if (m_VerticalBar != null)
                    m_VerticalBar.changed.AddListener(OnVerticalBar);
            }
        }

        public RectTransform viewRect
        {
            get
            {
                if (m_ViewRect == null)
                    m_ViewRect = (RectTransform)transform;
                return m_ViewRect;
            }
        }

        public Vector2 normalizedPosition
        {
            get { return new Vector2(horizontalPosition, verticalPosition); }
            set
            {
                SetNormalized(value.x, 0);
                SetNormalized(value.y, 1);
            }
        }

        public float horizontalPosition { get { return PositionOnAxis(0); } set { SetNormalized(value, 0); } }
        public float verticalPosition { get { return PositionOnAxis(1); } set { SetNormalized(value, 1); } }

        private void OnHorizontalBar(float value) { SetNormalized(value, 0); }
        private void OnVerticalBar(float value) { SetNormalized(value, 1); }

        public override bool IsLive() { return base.IsLive() && m_Content != null; }

        public virtual Transform elementTransform { get { return transform; } }
        public virtual bool IsDead() { return HasBeenDestroyed(); }

        public virtual void RebuildForStage(CanvasRebuildStage stage)
        {
            if (stage != CanvasRebuildStage.LayoutFinish)
                return;
            UpdateBoxes();
            SyncBars(Vector2.zero);
            RememberFrame();
            m_LayoutSeen = true;
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            if (m_HorizontalBar != null)
                m_HorizontalBar.changed.AddListener(OnHorizontalBar);
            if (m_VerticalBar != null)
                m_VerticalBar.changed.AddListener(OnVerticalBar);
            CanvasRebuildQueue.QueueLayoutRebuild(this);
        }

        protected override void OnDisable()
        {
            CanvasRebuildQueue.DequeueElement(this);
            if (m_HorizontalBar != null)
                m_HorizontalBar.changed.RemoveListener(OnHorizontalBar);
            if (m_VerticalBar != null)
                m_VerticalBar.changed.RemoveListener(OnVerticalBar);
            m_LayoutSeen = false;
            base.OnDisable();
        }

        public virtual void StopMotion() { m_Velocity = Vector2.zero; }

        public virtual void HandleInitializePotentialDrag(PointerEventData eventData)
        {
            m_Velocity = Vector2.zero;
        }

        public virtual void HandleBeginDrag(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left || !IsLive())
                return;
            UpdateBoxes();
            m_DragStartCursor = Vector2.zero;
            RectTransformUtility.ScreenPointToLocalPointOnPlane(viewRect, eventData.screenPosition,
                eventData.pressHitCamera, out m_DragStartCursor);
            m_DragStartContent = m_Content.anchoredPosition;
            m_Dragging = true;
        }

        public virtual void HandleEndDrag(PointerEventData eventData)
        {
            if (eventData.pressedButton == PointerButton.Left)
                m_Dragging = false;
        }

        public virtual void HandleDrag(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left || !IsLive())
                return;
            Vector2 cursor;
            if (!RectTransformUtility.ScreenPointToLocalPointOnPlane(viewRect, eventData.screenPosition,
                    eventData.pressHitCamera, out cursor))
                return;
            UpdateBoxes();
            Vector2 position = m_DragStartContent + (cursor - m_DragStartCursor);
            Vector2 offset = OverflowOffset(position - m_Content.anchoredPosition);
            position += offset;
            if (m_Movement == MovementMode.Elastic)
            {
                if (offset.x != 0)
                    position.x -= RubberOffset(offset.x, m_ViewBox.size.x);
                if (offset.y != 0)
                    position.y -= RubberOffset(offset.y, m_ViewBox.size.y);
            }
            MoveContent(position);
        }

        public virtual void HandleScroll(PointerEventData eventData)
        {
            if (!IsLive())
                return;
            EnsureLayoutReady();
            UpdateBoxes();
            Vector2 delta = eventData.scrollAmount;
            delta.y = -delta.y;
            if (m_ScrollVertical && !m_ScrollHorizontal)
            {
                if (Mathf.Abs(delta.x) > Mathf.Abs(delta.y))
                    delta.y = delta.x;
                delta.x = 0;
            }
            if (m_ScrollHorizontal && !m_ScrollVertical)
            {
                if (Mathf.Abs(delta.y) > Mathf.Abs(delta.x))
                    delta.x = delta.y;
                delta.y = 0;
            }
            Vector2 position = m_Content.anchoredPosition + delta * m_WheelScale;
            if (m_Movement == MovementMode.Clamped)
                position += OverflowOffset(position - m_Content.anchoredPosition);
            MoveContent(position);
            UpdateBoxes();
        }

        protected virtual void LateUpdate()
        {
            if (m_Content == null)
                return;
            EnsureLayoutReady();
            UpdateBoxes();
            float dt = frameDelta();
            Vector2 offset = OverflowOffset(Vector2.zero);
            Vector2 anchored = m_Content.anchoredPosition;
            if (!m_Dragging && (offset != Vector2.zero || m_Velocity != Vector2.zero))
            {
                Vector2 position = anchored;
                for (int axis = 0; axis < 2; axis++)
                {
                    if (m_Movement == MovementMode.Elastic && offset[axis] != 0)
                    {
                        float speed = m_Velocity[axis];
                        position[axis] = Mathf.SmoothDamp(anchored[axis], anchored[axis] + offset[axis], ref speed,
                            m_SpringTime, float.PositiveInfinity, dt);
                        m_Velocity[axis] = speed;
                    }
                    else if (m_KeepMomentum)
                    {
                        m_Velocity[axis] *= Mathf.Pow(m_MomentumDecay, dt);
                        if (Mathf.Abs(m_Velocity[axis]) < 1)
                            m_Velocity[axis] = 0;
                        position[axis] += m_Velocity[axis] * dt;
                    }
                    else
                    {
                        m_Velocity[axis] = 0;
                    }
                }
                if (m_Velocity != Vector2.zero)
                {
                    if (m_Movement == MovementMode.Clamped)
                        position += OverflowOffset(position - anchored);
                    MoveContent(position);
                }
            }
            // A frame without time measures no speed.
            if (m_Dragging && m_KeepMomentum && dt > 0)
            {
                Vector3 measured = (m_Content.anchoredPosition - m_LastContentPosition) / dt;
                m_Velocity = Vector3.Lerp(m_Velocity, measured, dt * 10);
            }
            if (m_ViewBox != m_LastViewBox || m_ContentBox != m_LastContentBox ||
                m_Content.anchoredPosition != m_LastContentPosition)
            {
                SyncBars(offset);
                // A listener event set to null has nobody to tell.
                if (m_Changed != null)
                    m_Changed.Invoke(normalizedPosition);
                RememberFrame();
            }
        }

        public virtual void MoveContent(Vector2 position)
        {
            Vector2 current = m_Content.anchoredPosition;
            if (!m_ScrollHorizontal)
                position.x = current.x;
            if (!m_ScrollVertical)
                position.y = current.y;
            if (position == current)
                return;
            m_Content.anchoredPosition = position;
            UpdateBoxes();
        }

        private void EnsureLayoutReady()
        {
            if (!m_LayoutSeen && !CanvasRebuildQueue.IsRunningLayout())
                Canvas.SendWillRenderCanvases();
        }

        private void UpdateBoxes()
        {
            Rect view = viewRect.rect;
            m_ViewBox = new Bounds(new Vector3(view.center.x, view.center.y, 0), new Vector3(view.width, view.height, 0));
            m_ContentBox = MeasureContent();
            if (m_Content == null)
                return;
            Vector3 excess = m_ViewBox.size - m_ContentBox.size;
            Vector2 pivot = m_Content.pivot;
            Vector3 size = m_ContentBox.size;
            Vector3 centre = m_ContentBox.center;
            for (int axis = 0; axis < 2; axis++)
            {
                if (excess[axis] > 0)
                {
                    centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
                    size[axis] = m_ViewBox.size[axis];
                }
            }
            m_ContentBox.size = size;
            m_ContentBox.center = centre;
        }

        private Bounds MeasureContent()
        {
            if (m_Content == null)
                return new Bounds();
            Vector3 min = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
            Vector3 max = new Vector3(float.MinValue, float.MinValue, float.MinValue);
            Matrix4x4 toView = viewRect.worldToLocalMatrix;
            m_Content.FillWorldCorners(m_CornerScratch);
            for (int i = 0; i < 4; i++)
            {
                Vector3 p = toView.MultiplyPoint3x4(m_CornerScratch[i]);
                min = Vector3.Min(p, min);
                max = Vector3.Max(p, max);
            }
            Bounds box = new Bounds(min, Vector3.zero);
            box.Encapsulate(max);
            return box;
        }

        // How far content moved by delta would have to come back to sit inside the view.
        private Vector2 OverflowOffset(Vector2 delta)
        {
            Vector2 offset = Vector2.zero;
            if (m_Movement == MovementMode.Free)
                return offset;
            Vector2 min = m_ContentBox.min;
            Vector2 max = m_ContentBox.max;
            Vector2 viewMin = m_ViewBox.min;
            Vector2 viewMax = m_ViewBox.max;
            if (m_ScrollHorizontal)
            {
                min.x += delta.x;
                max.x += delta.x;
                if (min.x > viewMin.x)
                    offset.x = viewMin.x - min.x;
                else if (max.x < viewMax.x)
                    offset.x = viewMax.x - max.x;
            }
            if (m_ScrollVertical)
            {
                min.y += delta.y;
                max.y += delta.y;
                if (max.y < viewMax.y)
                    offset.y = viewMax.y - max.y;
                else if (min.y > viewMin.y)
                    offset.y = viewMin.y - min.y;
            }
            return offset;
        }

        // The part of an overshoot the content follows: approaches the view size.
        private static float RubberOffset(float overshoot, float viewSize)
        {
            return (1 - 1 / (Mathf.Abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * Mathf.Sign(overshoot);
        }

        private float PositionOnAxis(int axis)
        {
            UpdateBoxes();
            float contentSize = m_ContentBox.size[axis];
            float viewSize = m_ViewBox.size[axis];
            if (contentSize > viewSize)
                return (m_ViewBox.min[axis] - m_ContentBox.min[axis]) / (contentSize - viewSize);
            return m_ViewBox.min[axis] > m_ContentBox.min[axis] ? 1 : 0;
        }

        private void SetNormalized(float value, int axis)
        {
            EnsureLayoutReady();
            UpdateBoxes();
            float hidden = m_ContentBox.size[axis] - m_ViewBox.size[axis];
            float wantedMin = m_ViewBox.min[axis] - value * hidden;
            Vector3 local = m_Content.localPosition;
            float newLocal = local[axis] + wantedMin - m_ContentBox.min[axis];
            if (Mathf.Abs(local[axis] - newLocal) <= 0.01f)
                return;
            local[axis] = newLocal;
            m_Content.localPosition = local;
            m_Velocity[axis] = 0;
            UpdateBoxes();
        }

        private void SyncBars(Vector2 offset)
        {
            if (m_HorizontalBar != null)
            {
                m_HorizontalBar.handleSize = Mathf.Clamp01((m_ViewBox.size.x - Mathf.Abs(offset.x)) / m_ContentBox.size.x);
                m_HorizontalBar.value = horizontalPosition;
            }
            if (m_VerticalBar != null)
            {
                m_VerticalBar.handleSize = Mathf.Clamp01((m_ViewBox.size.y - Mathf.Abs(offset.y)) / m_ContentBox.size.y);
                m_VerticalBar.value = verticalPosition;
            }
        }

        private void RememberFrame()
        {
            m_LastContentPosition = m_Content != null ? m_Content.anchoredPosition : Vector2.zero;
            m_LastViewBox = m_ViewBox;
            m_LastContentBox = m_ContentBox;
        }
    }
}
