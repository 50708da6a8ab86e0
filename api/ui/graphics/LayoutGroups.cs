using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Column = value mod 3 (left, centre, right), row = value div 3 (upper, middle, lower).
    public enum ChildAnchor
    {
        UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
        MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
        LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
    }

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

    // Children one after another along one axis, sized across the other.
    public abstract class LinearLayout : ChildLayout
    {
        [SerializeField] protected float m_Spacing = 0;
        [SerializeField] protected bool m_ExpandChildWidth = true;
        [SerializeField] protected bool m_ExpandChildHeight = true;

        public float spacing { get { return m_Spacing; } set { AssignAndRelayout(ref m_Spacing, value); } }
        public bool expandChildWidth { get { return m_ExpandChildWidth; } set { AssignAndRelayout(ref m_ExpandChildWidth, value); } }
        public bool expandChildHeight { get { return m_ExpandChildHeight; } set { AssignAndRelayout(ref m_ExpandChildHeight, value); } }

        private void ChildSizes(RectTransform child, int axis, out float min, out float preferred, out float flexible)
        {
            min = LayoutQuery.MinSizeOf(child, axis);
            preferred = LayoutQuery.PreferredSizeOf(child, axis);
            flexible = LayoutQuery.FlexibleSizeOf(child, axis);
            if (axis == 0 ? m_ExpandChildWidth : m_ExpandChildHeight)
                flexible = Mathf.Max(flexible, 1);
        }

        protected void ComputeAxis(int axis, bool vertical)
        {
            float pad = axis == 0 ? padding.horizontal : padding.vertical;
            float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
            bool stacking = (axis == 1) == vertical;
            for (int i = 0; i < layoutChildren.Count; ++i)
            {
                float min, preferred, flexible;
                ChildSizes(layoutChildren[i], axis, out min, out preferred, out flexible);
                if (stacking)
                {
                    totalMin += min + m_Spacing;
                    totalPreferred += preferred + m_Spacing;
                    totalFlexible += flexible;
                }
                else
                {
                    totalMin = Mathf.Max(min + pad, totalMin);
                    totalPreferred = Mathf.Max(preferred + pad, totalPreferred);
                    totalFlexible = Mathf.Max(flexible, totalFlexible);
                }
            }
            if (stacking && layoutChildren.Count > 0)
            {
                totalMin -= m_Spacing;
                totalPreferred -= m_Spacing;
            }
            totalPreferred = Mathf.Max(totalMin, totalPreferred);
            StoreTotals(totalMin, totalPreferred, totalFlexible, axis);
        }

        protected void PlaceChildrenOnAxis(int axis, bool vertical)
        {
            float size = rectTransform.rect.size[axis];
            float pad = axis == 0 ? padding.horizontal : padding.vertical;
            bool stacking = (axis == 1) == vertical;
            if (!stacking)
            {
                float inner = size - pad;
                for (int i = 0; i < layoutChildren.Count; ++i)
                {
                    RectTransform child = layoutChildren[i];
                    float min, preferred, flexible;
                    ChildSizes(child, axis, out min, out preferred, out flexible);
                    float childSize = Mathf.Clamp(inner, min, flexible > 0 ? size : preferred);
                    PlaceChild(child, axis, AlignedStart(axis, childSize), childSize);
                }
                return;
            }

            float position = axis == 0 ? padding.left : padding.top;
            float totalMin = GetTotalMin(axis), totalPreferred = GetTotalPreferred(axis), totalFlexible = GetTotalFlexible(axis);
            if (totalFlexible == 0 && totalPreferred < size)
                position = AlignedStart(axis, totalPreferred - pad);
            float t = 0;
            if (totalMin != totalPreferred)
                t = Mathf.Clamp01((size - totalMin) / (totalPreferred - totalMin));
            float perFlexible = 0;
            if (size > totalPreferred && totalFlexible > 0)
                perFlexible = (size - totalPreferred) / totalFlexible;
            for (int i = 0; i < layoutChildren.Count; ++i)
            {
                RectTransform child = layoutChildren[i];
                float min, preferred, flexible;
                ChildSizes(child, axis, out min, out preferred, out flexible);
                float childSize = Mathf.Lerp(min, preferred, t) + flexible * perFlexible;
                PlaceChild(child, axis, position, childSize);
                position += childSize + m_Spacing;
            }
        }
    }

    public class RowLayout : LinearLayout
    {
        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            ComputeAxis(0, false);
        }

        public override void MeasureVertical() { ComputeAxis(1, false); }
        public override void ApplyHorizontal() { PlaceChildrenOnAxis(0, false); }
        public override void ApplyVertical() { PlaceChildrenOnAxis(1, false); }
    }

    public class ColumnLayout : LinearLayout
    {
        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            ComputeAxis(0, true);
        }

        public override void MeasureVertical() { ComputeAxis(1, true); }
        public override void ApplyHorizontal() { PlaceChildrenOnAxis(0, true); }
        public override void ApplyVertical() { PlaceChildrenOnAxis(1, true); }
    }

    public enum GridCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 }
    public enum GridFillAxis { RowsFirst = 0, ColumnsFirst = 1 }
    public enum GridConstraint { Free = 0, ColumnCount = 1, RowCount = 2 }

    // Equally sized cells in rows and columns.
    public class GridLayout : ChildLayout
    {
        [SerializeField] protected GridCorner m_FirstCorner = GridCorner.TopLeft;
        [SerializeField] protected GridFillAxis m_FillAxis = GridFillAxis.RowsFirst;
        [SerializeField] protected Vector2 m_CellSize = new Vector2(100, 100);
        [SerializeField] protected Vector2 m_Spacing = Vector2.zero;
        [SerializeField] protected GridConstraint m_Constraint = GridConstraint.Free;
        [SerializeField] protected int m_FixedCount = 2;

        public GridCorner firstCorner { get { return m_FirstCorner; } set { AssignAndRelayout(ref m_FirstCorner, value); } }
        public GridFillAxis fillAxis { get { return m_FillAxis; } set { AssignAndRelayout(ref m_FillAxis, value); } }
        public Vector2 cellSize { get { return m_CellSize; } set { AssignAndRelayout(ref m_CellSize, value); } }
        public Vector2 spacing { get { return m_Spacing; } set { AssignAndRelayout(ref m_Spacing, value); } }
        public GridConstraint constraint { get { return m_Constraint; } set { AssignAndRelayout(ref m_Constraint, value); } }
        public int fixedCount { get { return m_FixedCount; } set { AssignAndRelayout(ref m_FixedCount, value); } }

        private static int CeilCount(int n, int per)
        {
            return Mathf.CeilToInt(n / (float)per - 0.001f);
        }

        private int ColumnsThatFit(float width)
        {
            return Mathf.Max(1, Mathf.FloorToInt((width - padding.horizontal + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x)));
        }

        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            int n = layoutChildren.Count;
            int minColumns, preferredColumns;
            if (m_Constraint == GridConstraint.ColumnCount)
                minColumns = preferredColumns = m_FixedCount;
            else if (m_Constraint == GridConstraint.RowCount)
                minColumns = preferredColumns = CeilCount(n, m_FixedCount);
            else
            {
                minColumns = 1;
                preferredColumns = Mathf.CeilToInt(Mathf.Sqrt(n));
            }
            StoreTotals(padding.horizontal + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                        padding.horizontal + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
        }

        public override void MeasureVertical()
        {
            int n = layoutChildren.Count;
            int rows;
            if (m_Constraint == GridConstraint.ColumnCount)
                rows = CeilCount(n, m_FixedCount);
            else if (m_Constraint == GridConstraint.RowCount)
                rows = m_FixedCount;
            else
                rows = Mathf.CeilToInt(n / (float)ColumnsThatFit(rectTransform.rect.size.x));
            float height = padding.vertical + (m_CellSize.y + m_Spacing.y) * rows - m_Spacing.y;
            StoreTotals(height, height, -1, 1);
        }

        public override void ApplyHorizontal() { PlaceCells(0); }
        public override void ApplyVertical() { PlaceCells(1); }

        private void PlaceCells(int axis)
        {
            if (axis == 0)
            {
                // Sizes only; positions wait until every width is known.
                for (int i = 0; i < layoutChildren.Count; ++i)
                {
                    RectTransform child = layoutChildren[i];
                    child.anchorMin = new Vector2(0, 1);
                    child.anchorMax = new Vector2(0, 1);
                    child.sizeDelta = m_CellSize;
                }
                return;
            }

            int n = layoutChildren.Count;
            Vector2 size = rectTransform.rect.size;
            int cellsX, cellsY;
            if (m_Constraint == GridConstraint.ColumnCount)
            {
                cellsX = m_FixedCount;
                cellsY = CeilCount(n, cellsX);
            }
            else if (m_Constraint == GridConstraint.RowCount)
            {
                cellsY = m_FixedCount;
                cellsX = CeilCount(n, cellsY);
            }
            else
            {
                cellsX = ColumnsThatFit(size.x);
                cellsY = Mathf.Max(1, Mathf.FloorToInt((size.y - padding.vertical + m_Spacing.y + 0.001f) / (m_CellSize.y + m_Spacing.y)));
            }
            int cornerX = (int)m_FirstCorner % 2;
            int cornerY = (int)m_FirstCorner / 2;
            int perLine, usedX, usedY;
            if (m_FillAxis == GridFillAxis.RowsFirst)
            {
                perLine = cellsX;
                usedX = Mathf.Clamp(cellsX, 1, n);
                usedY = Mathf.Clamp(cellsY, 1, Mathf.CeilToInt(n / (float)perLine));
            }
            else
            {
                perLine = cellsY;
                usedY = Mathf.Clamp(cellsY, 1, n);
                usedX = Mathf.Clamp(cellsX, 1, Mathf.CeilToInt(n / (float)perLine));
            }
            var required = new Vector2(usedX * m_CellSize.x + (usedX - 1) * m_Spacing.x,
                                       usedY * m_CellSize.y + (usedY - 1) * m_Spacing.y);
            var start = new Vector2(AlignedStart(0, required.x), AlignedStart(1, required.y));
            for (int i = 0; i < n; ++i)
            {
                int px, py;
                if (m_FillAxis == GridFillAxis.RowsFirst)
                {
                    px = i % perLine;
                    py = i / perLine;
                }
                else
                {
                    px = i / perLine;
                    py = i % perLine;
                }
                if (cornerX == 1)
                    px = usedX - 1 - px;
                if (cornerY == 1)
                    py = usedY - 1 - py;
                PlaceChild(layoutChildren[i], 0, start.x + (m_CellSize.x + m_Spacing.x) * px, m_CellSize.x);
                PlaceChild(layoutChildren[i], 1, start.y + (m_CellSize.y + m_Spacing.y) * py, m_CellSize.y);
            }
        }
    }
}
