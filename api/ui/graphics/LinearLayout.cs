using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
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
}
