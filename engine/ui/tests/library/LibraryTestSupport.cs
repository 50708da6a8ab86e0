using System;
using System.Collections.Generic;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // A measured element with fixed answers, like a graphic reports its content size.
    public class FixedSizeElement : MonoBehaviour, ILayoutElement
    {
        public float minW = -1, preferredW = -1, flexibleW = -1;
        public float minH = -1, preferredH = -1, flexibleH = -1;
        public int rank;

        public void MeasureHorizontal() { }
        public void MeasureVertical() { }
        public float minWidth { get { return minW; } }
        public float preferredWidth { get { return preferredW; } }
        public float flexibleWidth { get { return flexibleW; } }
        public float minHeight { get { return minH; } }
        public float preferredHeight { get { return preferredH; } }
        public float flexibleHeight { get { return flexibleH; } }
        public int priority { get { return rank; } }
    }

    // An element of the rebuild queue that records the stages it is called for.
    public class RecordingElement : ICanvasElement
    {
        public readonly string name;
        public readonly Transform where;
        public readonly List<string> log;
        public bool dead;
        public CanvasRebuildStage throwAt = (CanvasRebuildStage)(-1);

        public RecordingElement(string name, Transform where, List<string> log)
        {
            this.name = name;
            this.where = where;
            this.log = log;
        }

        public void RebuildForStage(CanvasRebuildStage stage)
        {
            log.Add(name + ":" + stage);
            if (stage == throwAt)
                throw new InvalidOperationException("element failed on purpose");
        }

        public Transform elementTransform { get { return where; } }
        public bool IsDead() { return dead; }
        public override string ToString() { return name; }
    }

    // Rect transforms made by a test, destroyed after it.
    public abstract class UITreeFixture
    {
        readonly List<GameObject> m_Roots = new List<GameObject>();

        protected RectTransform NewRect(string name, Transform parent = null)
        {
            RectTransform rect = UIProbe.NewRect(name, parent);
            if (parent == null)
                m_Roots.Add(rect.gameObject);
            return rect;
        }

        [NUnit.Framework.TearDown]
        public void DestroyRoots()
        {
            foreach (GameObject o in m_Roots)
                Object.DestroyImmediate(o);
            m_Roots.Clear();
        }
    }

    // Colour fades start but never advance: the test host has no frame clock.
    internal static class FrozenTweenClock
    {
        public static void Freeze()
        {
            TweenDriver<ColorLerpTask>.frameTime = unscaled => 0f;
        }

        public static void Restore()
        {
            TweenDriver<ColorLerpTask>.frameTime = unscaled => unscaled ? Time.unscaledDeltaTime : Time.deltaTime;
        }
    }

    internal static class LayoutProbe
    {
        // One frame's rebuilds; the queue exists first, so it hears the event.
        public static void RunRebuilds()
        {
            CanvasRebuildQueue.IsRunningLayout();
            Canvas.SendWillRenderCanvases();
        }

        // Left and top insets of a rect from its parent's top-left corner.
        public static Vector2 TopLeftInset(RectTransform child)
        {
            var parent = (RectTransform)child.parent;
            Rect p = parent.rect;
            Rect r = child.rect;
            Vector3 local = child.localPosition;
            float left = local.x + r.xMin - p.xMin;
            float top = p.yMax - (local.y + r.yMax);
            return new Vector2(left, top);
        }
    }
}
