using System;
using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // A component that can be measured; a negative size means no opinion.
    public interface ILayoutElement
    {
        void MeasureHorizontal();
        void MeasureVertical();
        float minWidth { get; }
        float preferredWidth { get; }
        float flexibleWidth { get; }
        float minHeight { get; }
        float preferredHeight { get; }
        float flexibleHeight { get; }
        int priority { get; }
    }

    public interface ILayoutDriver
    {
        void ApplyHorizontal();
        void ApplyVertical();
    }

    // Places its children.
    public interface ILayoutGroupDriver : ILayoutDriver
    {
    }

    // Sizes its own rect transform; applied before the other drivers on the object.
    public interface ILayoutSelfDriver : ILayoutDriver
    {
    }

    public interface ILayoutExcluder
    {
        bool excludeFromLayout { get; }
    }

    // One queued layout of a root: measure widths bottom-up, apply them
    // top-down, then the same for heights, so heights may depend on widths.
    public struct LayoutRebuildJob : ICanvasElement, IEquatable<LayoutRebuildJob>
    {
        private RectTransform m_Root;

        private static readonly Action<Component> s_MeasureHorizontal = c => ((ILayoutElement)c).MeasureHorizontal();
        private static readonly Action<Component> s_MeasureVertical = c => ((ILayoutElement)c).MeasureVertical();
        private static readonly Action<Component> s_ApplyHorizontal = c => ((ILayoutDriver)c).ApplyHorizontal();
        private static readonly Action<Component> s_ApplyVertical = c => ((ILayoutDriver)c).ApplyVertical();

        static LayoutRebuildJob()
        {
            RectTransform.reapplyDrivenProperties += OnDrivenPropertiesReapplied;
        }

        public LayoutRebuildJob(RectTransform root)
        {
            m_Root = root;
        }

        public RectTransform root { get { return m_Root; } }

        public Transform elementTransform { get { return m_Root; } }

        public bool IsDead()
        {
            return m_Root == null;
        }

        public void RebuildForStage(CanvasRebuildStage stage)
        {
            if (stage != CanvasRebuildStage.LayoutRun)
                return;
            MeasurePass(m_Root, s_MeasureHorizontal);
            ApplyPass(m_Root, s_ApplyHorizontal);
            MeasurePass(m_Root, s_MeasureVertical);
            ApplyPass(m_Root, s_ApplyVertical);
        }

        public bool Equals(LayoutRebuildJob other)
        {
            return m_Root == other.m_Root;
        }

        public override bool Equals(object other)
        {
            return other is LayoutRebuildJob && Equals((LayoutRebuildJob)other);
        }

        public override int GetHashCode()
        {
            return ReferenceEquals(m_Root, null) ? 0 : m_Root.GetHashCode();
        }

        public override string ToString()
        {
            return "(Layout Rebuild Job for) " + m_Root;
        }

        public static void OnDrivenPropertiesReapplied(RectTransform driven)
        {
            RequestLayout(driven);
        }

        // Climbs to the topmost enabled group above the rect and queues one job for it.
        public static void RequestLayout(RectTransform rect)
        {
            if (rect == null)
                return;
            RectTransform top = rect;
            while (true)
            {
                RectTransform parent = top.parent as RectTransform;
                if (!HasEnabledComponent<ILayoutGroupDriver>(parent))
                    break;
                top = parent;
            }
            if (top == rect && !HasEnabledComponent<ILayoutDriver>(rect))
                return;
            QueueRoot(top);
        }

        public static void QueueRoot(RectTransform root)
        {
            if (root == null)
                return;
            CanvasRebuildQueue.QueueLayoutRebuild(new LayoutRebuildJob(root));
        }

        private static bool HasEnabledComponent<T>(RectTransform rect)
        {
            if (rect == null)
                return false;
            List<Component> components = TempListPool<Component>.Borrow();
            rect.GetComponents(typeof(T), components);
            DropDisabledBehaviours(components);
            bool any = components.Count > 0;
            TempListPool<Component>.GiveBack(components);
            return any;
        }

        internal static void DropDisabledBehaviours(List<Component> components)
        {
            components.RemoveAll(c => c is Behaviour && !((Behaviour)c).enabled);
        }

        private static void MeasurePass(RectTransform rect, Action<Component> measure)
        {
            if (rect == null)
                return;
            List<Component> elements = TempListPool<Component>.Borrow();
            rect.GetComponents(typeof(ILayoutElement), elements);
            DropDisabledBehaviours(elements);
            if (elements.Count > 0)
            {
                for (int i = 0; i < rect.childCount; ++i)
                    MeasurePass(rect.GetChild(i) as RectTransform, measure);
                for (int i = 0; i < elements.Count; ++i)
                    measure(elements[i]);
            }
            TempListPool<Component>.GiveBack(elements);
        }

        private static void ApplyPass(RectTransform rect, Action<Component> apply)
        {
            if (rect == null)
                return;
            List<Component> drivers = TempListPool<Component>.Borrow();
            rect.GetComponents(typeof(ILayoutDriver), drivers);
            DropDisabledBehaviours(drivers);
            if (drivers.Count > 0)
            {
                for (int i = 0; i < drivers.Count; ++i)
                    if (drivers[i] is ILayoutSelfDriver)
                        apply(drivers[i]);
                for (int i = 0; i < drivers.Count; ++i)
                    if (!(drivers[i] is ILayoutSelfDriver))
                        apply(drivers[i]);
                for (int i = 0; i < rect.childCount; ++i)
                    ApplyPass(rect.GetChild(i) as RectTransform, apply);
            }
            TempListPool<Component>.GiveBack(drivers);
        }
    }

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

    // Designer overrides of the sizes an object reports, and its exclusion from the group.
    public class LayoutOverrides : UIComponent, ILayoutElement, ILayoutExcluder
    {
        [SerializeField] private bool m_ExcludeFromLayout = false;
        [SerializeField] private float m_MinWidth = -1;
        [SerializeField] private float m_MinHeight = -1;
        [SerializeField] private float m_PreferredWidth = -1;
        [SerializeField] private float m_PreferredHeight = -1;
        [SerializeField] private float m_FlexibleWidth = -1;
        [SerializeField] private float m_FlexibleHeight = -1;

        public virtual bool excludeFromLayout
        {
            get { return m_ExcludeFromLayout; }
            set { if (PropertySetHelper.SetValue(ref m_ExcludeFromLayout, value)) MarkForRelayout(); }
        }

        public virtual void MeasureHorizontal() { }
        public virtual void MeasureVertical() { }

        public virtual float minWidth
        {
            get { return m_MinWidth; }
            set { if (PropertySetHelper.SetValue(ref m_MinWidth, value)) MarkForRelayout(); }
        }

        public virtual float minHeight
        {
            get { return m_MinHeight; }
            set { if (PropertySetHelper.SetValue(ref m_MinHeight, value)) MarkForRelayout(); }
        }

        public virtual float preferredWidth
        {
            get { return m_PreferredWidth; }
            set { if (PropertySetHelper.SetValue(ref m_PreferredWidth, value)) MarkForRelayout(); }
        }

        public virtual float preferredHeight
        {
            get { return m_PreferredHeight; }
            set { if (PropertySetHelper.SetValue(ref m_PreferredHeight, value)) MarkForRelayout(); }
        }

        public virtual float flexibleWidth
        {
            get { return m_FlexibleWidth; }
            set { if (PropertySetHelper.SetValue(ref m_FlexibleWidth, value)) MarkForRelayout(); }
        }

        public virtual float flexibleHeight
        {
            get { return m_FlexibleHeight; }
            set { if (PropertySetHelper.SetValue(ref m_FlexibleHeight, value)) MarkForRelayout(); }
        }

        public virtual int priority { get { return 1; } }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkForRelayout();
        }

        protected override void OnDisable()
        {
            MarkForRelayout();
            base.OnDisable();
        }

        protected override void OnTransformParentChanged() { MarkForRelayout(); }
        protected override void OnBeforeTransformParentChanged() { MarkForRelayout(); }
        protected override void OnDidApplyAnimationProperties() { MarkForRelayout(); }

        protected void MarkForRelayout()
        {
            if (!IsLive())
                return;
            LayoutRebuildJob.RequestLayout(transform as RectTransform);
        }
    }
}
