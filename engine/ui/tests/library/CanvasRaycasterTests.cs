using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // Graphics of an overlay canvas under a screen point, deepest first.
    [TestFixture]
    public class CanvasRaycasterTests
    {
        GameObject m_Root;
        Canvas m_Canvas;
        CanvasRaycaster m_Raycaster;

        [SetUp]
        public void SetUp()
        {
            UIProbe.SetScreenSize(1024, 768);
            m_Root = UIProbe.NewUIObject("canvas", null);
            m_Canvas = m_Root.AddComponent<Canvas>();
            m_Canvas.renderMode = RenderMode.Overlay;
            m_Raycaster = m_Root.AddComponent<CanvasRaycaster>();
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(m_Root);
        }

        QuadGraphic NewGraphic(string name, Vector2 size)
        {
            GameObject o = UIProbe.NewUIObject(name, m_Root.transform);
            o.AddComponent<CanvasRenderer>();
            var graphic = o.AddComponent<QuadGraphic>();
            ((RectTransform)o.transform).sizeDelta = size;
            return graphic;
        }

        List<string> CastAt(float x, float y, List<RaycastResult> results)
        {
            var pointer = new PointerEventData(null) { screenPosition = new Vector2(x, y) };
            m_Raycaster.Cast(pointer, results);
            var names = new List<string>();
            foreach (RaycastResult hit in results)
                names.Add(hit.hitObject == null ? "none" : hit.hitObject.name);
            return names;
        }

        // Depths are assigned when a canvas is batched; world canvases batch in the frame hooks.
        // Without a camera a world canvas is tested in screen units.
        [Test]
        public void HitsDrawnGraphicsInsideTheScreenDeepestFirst()
        {
            m_Canvas.renderMode = RenderMode.World;
            m_Root.transform.position = new Vector3(512, 384, 0);
            QuadGraphic wide = NewGraphic("wide", new Vector2(2048, 40));
            QuadGraphic small = NewGraphic("small", new Vector2(40, 20));
            LayoutProbe.RunRebuilds();
            UIProbe.RunCanvasFrame();
            Assert.Greater(small.renderDepth, wide.renderDepth, "the later sibling overlaps the earlier one");

            var results = new List<RaycastResult> { new RaycastResult() };
            CollectionAssert.AreEqual(new[] { "none", "small", "wide" }, CastAt(512, 384, results));
            Assert.AreEqual(1f, results[1].orderIndex, "order continues from the list's length");
            Assert.AreEqual(2f, results[2].orderIndex);
            Assert.AreEqual(small.renderDepth, results[1].graphicDepth);

            CollectionAssert.IsEmpty(CastAt(-1, 384, new List<RaycastResult>()), "left of the screen");
            CollectionAssert.AreEqual(new[] { "wide" }, CastAt(1024, 384, new List<RaycastResult>()),
                "the right edge itself is still on the screen");
        }

        [Test]
        public void ReversedGraphicsAreSkippedUnlessAllowed()
        {
            QuadGraphic small = NewGraphic("small", new Vector2(40, 20));
            small.transform.localRotation = Quaternion.Euler(0, 180, 0);
            m_Canvas.renderMode = RenderMode.World;
            m_Root.transform.position = new Vector3(512, 384, 0);
            LayoutProbe.RunRebuilds();
            UIProbe.RunCanvasFrame();
            Assert.AreNotEqual(-1, small.renderDepth);

            CollectionAssert.IsEmpty(CastAt(512, 384, new List<RaycastResult>()));
            m_Raycaster.ignoreReversed = false;
            CollectionAssert.AreEqual(new[] { "small" }, CastAt(512, 384, new List<RaycastResult>()));
        }

        [Test]
        public void AnOverlayCanvasOrdersByItsSortingAndHasNoCamera()
        {
            m_Canvas.sortingOrder = 7;
            Assert.AreEqual(7, m_Raycaster.sortPriority);
            Assert.IsNull(m_Raycaster.viewCamera);
            m_Canvas.renderMode = RenderMode.World;
            Assert.AreEqual(int.MaxValue, m_Raycaster.sortPriority);
            Assert.AreEqual(int.MaxValue, m_Raycaster.renderPriority);
        }
    }
}
