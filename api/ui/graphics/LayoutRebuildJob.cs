using System;
using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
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
}
