using System;
using System.Collections.Generic;

namespace OrvexEngine.UI
{
    // Collects layout and graphic work and runs it once a frame, from the
    // canvases' will-render event: layout roots shallow first, then graphics.
    public class CanvasRebuildQueue
    {
        private static CanvasRebuildQueue s_Instance;
        private static readonly Comparison<ICanvasElement> s_CompareByDepth = CompareByDepth;
        private static Predicate<ICanvasElement> s_PurgeDeadLayout;
        private static Predicate<ICanvasElement> s_PurgeDeadGraphic;

        private readonly List<ICanvasElement> m_LayoutQueue = new List<ICanvasElement>();
        private readonly List<ICanvasElement> m_GraphicQueue = new List<ICanvasElement>();
        private bool m_RunningLayout;
        private bool m_RunningGraphics;

        protected CanvasRebuildQueue()
        {
            Canvas.willRenderCanvases += RunPendingRebuilds;
        }

        public static CanvasRebuildQueue instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new CanvasRebuildQueue();
                return s_Instance;
            }
        }

        public static void QueueLayoutRebuild(ICanvasElement element)
        {
            List<ICanvasElement> queue = instance.m_LayoutQueue;
            if (!queue.Contains(element))
                queue.Add(element);
        }

        public static void QueueGraphicRebuild(ICanvasElement element)
        {
            CanvasRebuildQueue self = instance;
            if (self.m_RunningGraphics)
            {
                Debug.LogError(string.Format("Trying to add {0} for a graphic rebuild while the graphic rebuild loop runs", element));
                return;
            }
            if (!self.m_GraphicQueue.Contains(element))
                self.m_GraphicQueue.Add(element);
        }

        public static void DequeueElement(ICanvasElement element)
        {
            CanvasRebuildQueue self = instance;
            if (self.m_RunningLayout)
                Debug.LogError(string.Format("Trying to remove {0} from the layout queue while the layout rebuild loop runs", element));
            else
                self.m_LayoutQueue.Remove(element);
            if (self.m_RunningGraphics)
                Debug.LogError(string.Format("Trying to remove {0} from the graphic queue while the graphic rebuild loop runs", element));
            else
                self.m_GraphicQueue.Remove(element);
        }

        public static bool IsRunningLayout()
        {
            return instance.m_RunningLayout;
        }

        public static bool IsRunningGraphics()
        {
            return instance.m_RunningGraphics;
        }

        private static bool IsElementUsable(ICanvasElement element)
        {
            if (element is Object)
                return (Object)element != null;
            return element != null;
        }

        private static bool IsNullOrDead(ICanvasElement element)
        {
            return element == null || element.IsDead();
        }

        private static int CountAncestors(Transform transform)
        {
            if (transform == null)
                return 0;
            int count = 0;
            for (Transform parent = transform.parent; parent != null; parent = parent.parent)
                ++count;
            return count;
        }

        private static int CompareByDepth(ICanvasElement a, ICanvasElement b)
        {
            return CountAncestors(a.elementTransform) - CountAncestors(b.elementTransform);
        }

        private static void RunStages(List<ICanvasElement> queue, CanvasRebuildStage first, CanvasRebuildStage last)
        {
            for (CanvasRebuildStage stage = first; stage <= last; ++stage)
            {
                // Elements may be queued while the stage runs; they are served too.
                for (int j = 0; j < queue.Count; ++j)
                {
                    ICanvasElement element = queue[j];
                    if (!IsElementUsable(element))
                        continue;
                    try
                    {
                        element.RebuildForStage(stage);
                    }
                    catch (Exception e)
                    {
                        Debug.LogException(e, element.elementTransform);
                    }
                }
            }
        }

        private void RunPendingRebuilds()
        {
            if (s_PurgeDeadLayout == null)
                s_PurgeDeadLayout = IsNullOrDead;
            if (s_PurgeDeadGraphic == null)
                s_PurgeDeadGraphic = IsNullOrDead;
            m_LayoutQueue.RemoveAll(s_PurgeDeadLayout);
            m_GraphicQueue.RemoveAll(s_PurgeDeadGraphic);

            m_RunningLayout = true;
            m_LayoutQueue.Sort(s_CompareByDepth);
            RunStages(m_LayoutQueue, CanvasRebuildStage.LayoutPrepare, CanvasRebuildStage.LayoutFinish);
            m_LayoutQueue.Clear();
            m_RunningLayout = false;

            m_RunningGraphics = true;
            RunStages(m_GraphicQueue, CanvasRebuildStage.RenderPrepare, CanvasRebuildStage.RenderFinish);
            m_GraphicQueue.Clear();
            m_RunningGraphics = false;
        }
    }
}
