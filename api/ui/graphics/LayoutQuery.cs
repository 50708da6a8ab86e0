using System;
using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // How big a rect transform wants to be: the elements on it by priority.
    public static class LayoutQuery
    {
        private static readonly Func<ILayoutElement, float> s_MinWidth = e => e.minWidth;
        private static readonly Func<ILayoutElement, float> s_MinHeight = e => e.minHeight;
        private static readonly Func<ILayoutElement, float> s_PreferredWidth = e => e.preferredWidth;
        private static readonly Func<ILayoutElement, float> s_PreferredHeight = e => e.preferredHeight;
        private static readonly Func<ILayoutElement, float> s_FlexibleWidth = e => e.flexibleWidth;
        private static readonly Func<ILayoutElement, float> s_FlexibleHeight = e => e.flexibleHeight;

        public static float MinSizeOf(RectTransform rect, int axis)
        {
            return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
        }

        public static float PreferredSizeOf(RectTransform rect, int axis)
        {
            return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
        }

        public static float FlexibleSizeOf(RectTransform rect, int axis)
        {
            return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
        }

        public static float GetMinWidth(RectTransform rect) { return BestValue(rect, s_MinWidth, 0); }
        public static float GetMinHeight(RectTransform rect) { return BestValue(rect, s_MinHeight, 0); }
        public static float GetFlexibleWidth(RectTransform rect) { return BestValue(rect, s_FlexibleWidth, 0); }
        public static float GetFlexibleHeight(RectTransform rect) { return BestValue(rect, s_FlexibleHeight, 0); }

        // Never below the min size.
        public static float GetPreferredWidth(RectTransform rect)
        {
            return Math.Max(BestValue(rect, s_MinWidth, 0), BestValue(rect, s_PreferredWidth, 0));
        }

        public static float GetPreferredHeight(RectTransform rect)
        {
            return Math.Max(BestValue(rect, s_MinHeight, 0), BestValue(rect, s_PreferredHeight, 0));
        }

        public static float BestValue(RectTransform rect, Func<ILayoutElement, float> selector, float fallback)
        {
            ILayoutElement source;
            return BestValue(rect, selector, fallback, out source);
        }

        // Within the highest priority that answers at all the largest answer wins.
        public static float BestValue(RectTransform rect, Func<ILayoutElement, float> selector, float fallback,
                                      out ILayoutElement source)
        {
            source = null;
            if (rect == null)
                return 0;
            float best = fallback;
            int bestPriority = int.MinValue;
            List<Component> components = TempListPool<Component>.Borrow();
            rect.GetComponents(typeof(ILayoutElement), components);
            for (int i = 0; i < components.Count; ++i)
            {
                var element = (ILayoutElement)components[i];
                if (element is Behaviour && !((Behaviour)element).enabled)
                    continue;
                int p = element.priority;
                if (p < bestPriority)
                    continue;
                float v = selector(element);
                if (v < 0)
                    continue;
                if (p > bestPriority)
                {
                    best = v;
                    bestPriority = p;
                    source = element;
                }
                else if (v > best)
                {
                    best = v;
                    source = element;
                }
            }
            TempListPool<Component>.GiveBack(components);
            return best;
        }
    }
}
