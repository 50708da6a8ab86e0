using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Base of the components that size and place their child rect transforms.
    public abstract class ChildLayout : UIComponent, ILayoutElement, ILayoutGroupDriver
    {
        [SerializeField] protected RectOffset m_Padding = new RectOffset();
        [SerializeField] protected ChildAnchor m_ChildAnchor = ChildAnchor.UpperLeft;

        private RectTransform m_Rect;
        private readonly List<RectTransform> m_LayoutChildren = new List<RectTransform>();
        private Vector2 m_TotalMin = Vector2.zero;
        private Vector2 m_TotalPreferred = Vector2.zero;
        private Vector2 m_TotalFlexible = Vector2.zero;

        public RectOffset padding
        {
            get { return m_Padding; }
            set { AssignAndRelayout(ref m_Padding, value); }
        }

        public ChildAnchor childAnchor
        {
            get { return m_ChildAnchor; }
            set { AssignAndRelayout(ref m_ChildAnchor, value); }
        }

        protected RectTransform rectTransform
        {
            get
            {
                if (m_Rect == null)
                    m_Rect = GetComponent<RectTransform>();
                return m_Rect;
            }
        }

        protected List<RectTransform> layoutChildren { get { return m_LayoutChildren; } }

        public virtual void MeasureHorizontal()
        {
            m_LayoutChildren.Clear();
            List<Component> excluders = TempListPool<Component>.Borrow();
            for (int i = 0; i < rectTransform.childCount; ++i)
            {
                var child = rectTransform.GetChild(i) as RectTransform;
                if (child == null || !child.gameObject.activeInHierarchy)
                    continue;
                // The excluder is asked whether it is enabled or not.
                child.GetComponents(typeof(ILayoutExcluder), excluders);
                if (excluders.Count == 0 || !((ILayoutExcluder)excluders[0]).excludeFromLayout)
                    m_LayoutChildren.Add(child);
                excluders.Clear();
            }
            TempListPool<Component>.GiveBack(excluders);
        }

        public abstract void MeasureVertical();
        public abstract void ApplyHorizontal();
        public abstract void ApplyVertical();

        public virtual float minWidth { get { return m_TotalMin.x; } }
        public virtual float preferredWidth { get { return m_TotalPreferred.x; } }
        public virtual float flexibleWidth { get { return m_TotalFlexible.x; } }
        public virtual float minHeight { get { return m_TotalMin.y; } }
        public virtual float preferredHeight { get { return m_TotalPreferred.y; } }
        public virtual float flexibleHeight { get { return m_TotalFlexible.y; } }
        public virtual int priority { get { return 0; } }

        protected float GetTotalMin(int axis) { return m_TotalMin[axis]; }
        protected float GetTotalPreferred(int axis) { return m_TotalPreferred[axis]; }
        protected float GetTotalFlexible(int axis) { return m_TotalFlexible[axis]; }

        protected void StoreTotals(float min, float preferred, float flexible, int axis)
        {
            m_TotalMin[axis] = min;
            m_TotalPreferred[axis] = preferred;
            m_TotalFlexible[axis] = flexible;
        }

        // Offset of content of the required size inside the padded rect, by the child anchor.
        protected float AlignedStart(int axis, float requiredSpaceWithoutPadding)
        {
            float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal : padding.vertical);
            float surplus = rectTransform.rect.size[axis] - required;
            float factor = (axis == 0 ? (int)childAnchor % 3 : (int)childAnchor / 3) * 0.5f;
            return (axis == 0 ? padding.left : padding.top) + surplus * factor;
        }

        // Vertical positions are measured downwards from the top edge.
        protected static void PlaceChild(RectTransform child, int axis, float position, float size)
        {
            if (child == null)
                return;
            child.PlaceAtParentEdge(axis == 0 ? RectTransform.RectEdge.Left : RectTransform.RectEdge.Top, position, size);
        }

        protected bool isTopmostGroup
        {
            get
            {
                Transform parent = transform.parent;
                if (parent == null)
                    return true;
                List<Component> groups = TempListPool<Component>.Borrow();
                parent.GetComponents(typeof(ILayoutGroupDriver), groups);
                bool top = groups.Count == 0;
                TempListPool<Component>.GiveBack(groups);
                return top;
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkForRelayout();
        }

        protected override void OnDisable()
        {
            LayoutRebuildJob.RequestLayout(rectTransform);
            base.OnDisable();
        }

        protected override void OnDidApplyAnimationProperties() { MarkForRelayout(); }

        // A nested group is resized by its parent's layout, which already runs.
        protected override void OnRectTransformDimensionsChange()
        {
            if (isTopmostGroup)
                MarkForRelayout();
        }

        protected virtual void OnTransformChildrenChanged() { MarkForRelayout(); }

        protected void AssignAndRelayout<T>(ref T field, T value)
        {
            if ((field == null && value == null) || (field != null && field.Equals(value)))
                return;
            field = value;
            MarkForRelayout();
        }

        protected void MarkForRelayout()
        {
            if (!IsLive())
                return;
            LayoutRebuildJob.RequestLayout(rectTransform);
        }
    }
}
