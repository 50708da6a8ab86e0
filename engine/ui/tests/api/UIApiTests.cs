using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The rect transform, canvas, canvas group and canvas renderer script
    // interfaces against the real native UI module.
    [TestFixture]
    public class UIApiTests
    {
        static readonly string[] kInternalCalls =
        {
            "OrvexEngine.Canvas::get_renderMode", "OrvexEngine.Canvas::set_renderMode",
            "OrvexEngine.Canvas::get_isRootCanvas", "OrvexEngine.Canvas::get_worldCamera",
            "OrvexEngine.Canvas::set_worldCamera", "OrvexEngine.Canvas::INTERNAL_get_pixelRect",
            "OrvexEngine.Canvas::get_scaleFactor", "OrvexEngine.Canvas::set_scaleFactor",
            "OrvexEngine.Canvas::get_referencePixelsPerUnit", "OrvexEngine.Canvas::set_referencePixelsPerUnit",
            "OrvexEngine.Canvas::get_overridePixelPerfect", "OrvexEngine.Canvas::set_overridePixelPerfect",
            "OrvexEngine.Canvas::get_pixelPerfect", "OrvexEngine.Canvas::set_pixelPerfect",
            "OrvexEngine.Canvas::get_planeDistance", "OrvexEngine.Canvas::set_planeDistance",
            "OrvexEngine.Canvas::get_renderOrder", "OrvexEngine.Canvas::get_overrideSorting",
            "OrvexEngine.Canvas::set_overrideSorting", "OrvexEngine.Canvas::get_sortingOrder",
            "OrvexEngine.Canvas::set_sortingOrder", "OrvexEngine.Canvas::get_sortingLayerID",
            "OrvexEngine.Canvas::set_sortingLayerID", "OrvexEngine.Canvas::get_sortingLayerName",
            "OrvexEngine.Canvas::set_sortingLayerName", "OrvexEngine.Canvas::GetDefaultCanvasMaterial",
            "OrvexEngine.Canvas::GetDefaultCanvasTextMaterial",
            "OrvexEngine.RectTransform::INTERNAL_get_rect",
            "OrvexEngine.RectTransform::INTERNAL_get_anchorMin", "OrvexEngine.RectTransform::INTERNAL_set_anchorMin",
            "OrvexEngine.RectTransform::INTERNAL_get_anchorMax", "OrvexEngine.RectTransform::INTERNAL_set_anchorMax",
            "OrvexEngine.RectTransform::INTERNAL_get_anchoredPosition",
            "OrvexEngine.RectTransform::INTERNAL_set_anchoredPosition",
            "OrvexEngine.RectTransform::INTERNAL_get_sizeDelta", "OrvexEngine.RectTransform::INTERNAL_set_sizeDelta",
            "OrvexEngine.RectTransform::INTERNAL_get_pivot", "OrvexEngine.RectTransform::INTERNAL_set_pivot",
            "OrvexEngine.RectTransform::get_drivenByObject", "OrvexEngine.RectTransform::set_drivenByObject",
            "OrvexEngine.RectTransform::get_drivenProperties", "OrvexEngine.RectTransform::set_drivenProperties",
            "OrvexEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
            "OrvexEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
            "OrvexEngine.RectTransformUtility::PixelAdjustRect",
            "OrvexEngine.CanvasGroup::get_interactable", "OrvexEngine.CanvasGroup::get_blocksRaycasts",
            "OrvexEngine.CanvasGroup::get_ignoreParentGroups",
            "OrvexEngine.CanvasRenderer::INTERNAL_CALL_SetColor", "OrvexEngine.CanvasRenderer::GetColor",
            "OrvexEngine.CanvasRenderer::set_isMask", "OrvexEngine.CanvasRenderer::SetMaterial",
            "OrvexEngine.CanvasRenderer::SetVerticesInternal", "OrvexEngine.CanvasRenderer::SetVerticesInternalArray",
            "OrvexEngine.CanvasRenderer::Clear", "OrvexEngine.CanvasRenderer::get_absoluteDepth",
        };

        List<GameObject> m_Objects = new List<GameObject>();

        RectTransform NewRect(string name, Transform parent = null)
        {
            RectTransform rect = UIProbe.NewRect(name, parent);
            if (parent == null)
                m_Objects.Add(rect.gameObject);
            return rect;
        }

        [SetUp]
        public void SetUp()
        {
            UIProbe.SetScreenSize(1024, 768);
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject o in m_Objects)
                Object.DestroyImmediate(o);
            m_Objects.Clear();
        }

        [Test]
        public void EveryInternalCallResolves()
        {
            var missing = new List<string>();
            foreach (string name in kInternalCalls)
            {
                if (!UIProbe.IsRegistered(name))
                    missing.Add(name);
            }
            Assert.IsEmpty(missing);
        }

        [Test]
        public void AnchorsPivotAndSizeDeltaMoveTheNativeRect()
        {
            RectTransform parent = NewRect("parent");
            parent.sizeDelta = new Vector2(400, 200);
            RectTransform child = NewRect("child", parent);
            child.anchorMin = Vector2.zero;
            child.anchorMax = Vector2.one;
            child.sizeDelta = new Vector2(-20, -10);
            child.pivot = new Vector2(0, 0);
            var native = new float[6];
            UIProbe.NativeLayout(child, native);
            // Stretched over the parent less the size delta, the pivot at the lower-left corner.
            Assert.AreEqual(new[] { 0f, 0f, 380f, 190f, -200f, -100f }, native);
            Assert.AreEqual(new Rect(0, 0, 380, 190), child.rect);
            Assert.AreEqual(Vector2.zero, child.lowerLeftOffset);
            Assert.AreEqual(new Vector2(-20, -10), child.upperRightOffset);
            Assert.IsNull(child.drivenByObject);
            child.drivenByObject = parent;
            child.drivenProperties = DrivenTransformProperties.All;
            Assert.IsNull(child.drivenByObject);
            Assert.AreEqual(DrivenTransformProperties.None, child.drivenProperties);
        }

        [Test]
        public void LocalPointOnPlaneTable()
        {
            RectTransform rect = NewRect("rect");
            rect.sizeDelta = new Vector2(100, 50);
            rect.position = new Vector3(200, 100, 0);
            var cases = new[]
            {
                new { screen = new Vector2(200, 100), local = new Vector2(0, 0) },
                new { screen = new Vector2(250, 125), local = new Vector2(50, 25) },
                new { screen = new Vector2(0, 0), local = new Vector2(-200, -100) },
            };
            foreach (var c in cases)
            {
                Vector2 local;
                Assert.IsTrue(RectTransformUtility.ScreenPointToLocalPointOnPlane(rect, c.screen, null, out local));
                Assert.AreEqual(c.local, local, "screen point " + c.screen);
            }
            // A plane behind the ray's start is not hit.
            rect.position = new Vector3(200, 100, -200);
            Vector2 behind;
            Assert.IsFalse(RectTransformUtility.ScreenPointToLocalPointOnPlane(rect, new Vector2(200, 100), null, out behind));
            Assert.AreEqual(Vector2.zero, behind);
        }

        [Test]
        public void RectangleContainsScreenPointTable()
        {
            RectTransform rect = NewRect("rect");
            rect.sizeDelta = new Vector2(100, 50);
            rect.position = new Vector3(200, 100, 0);
            var cases = new[]
            {
                new { point = new Vector2(200, 100), inside = true },
                new { point = new Vector2(150, 75), inside = true },   // a corner
                new { point = new Vector2(250, 110), inside = true },  // on the right edge
                new { point = new Vector2(251, 110), inside = false }, // one pixel outside
                new { point = new Vector2(200, 74), inside = false },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.inside, RectTransformUtility.RectangleContainsScreenPoint(rect, c.point, null),
                                "point " + c.point);
            Assert.IsTrue(RectTransformUtility.RectangleContainsScreenPoint(null, new Vector2(-5, -5), null));
        }

        [Test]
        public void CanvasPropertiesThroughTheScriptInterface()
        {
            RectTransform root = NewRect("canvas");
            Canvas canvas = root.gameObject.AddComponent<Canvas>();
            Assert.AreEqual(RenderMode.World, canvas.renderMode);
            canvas.renderMode = RenderMode.Overlay;
            canvas.scaleFactor = 2;
            Assert.AreEqual(new Vector2(512, 384), root.sizeDelta);
            Assert.AreEqual(new Vector2(512, 384), root.anchoredPosition);
            canvas.sortingOrder = 40000;
            Assert.AreEqual(-25536, canvas.sortingOrder);
            canvas.sortingOrder = -2;
            Assert.AreEqual(-2, canvas.sortingOrder);
            canvas.scaleFactor = -1;
            Assert.AreEqual(1e-4f, canvas.scaleFactor);
            Assert.IsTrue(canvas.isRootCanvas);
            Assert.AreEqual(new Rect(0, 0, 1024, 768), canvas.pixelRect);
            Assert.AreEqual("Default", canvas.sortingLayerName);
        }

        [Test]
        public void CanvasRendererVertexLimitAndDepth()
        {
            RectTransform rect = NewRect("graphic");
            CanvasRenderer renderer = rect.gameObject.AddComponent<CanvasRenderer>();
            Assert.AreEqual(-1, renderer.absoluteDepth);
            var tooMany = new List<UIVertex>(new UIVertex[65536]);
            renderer.SetVertices(tooMany);
            Assert.AreEqual(0, tooMany.Count);
            renderer.SetVertices(new UIVertex[4], 10);
            renderer.SetColor(new Color(1, 0.5f, 0, 1));
            Assert.AreEqual(new Color(1, 0.5f, 0, 1), renderer.GetColor());
        }

        [Test]
        public void CanvasGroupIsReadOnlyAndAnswersRaycastsWithBlocksRaycasts()
        {
            RectTransform rect = NewRect("group");
            CanvasGroup group = rect.gameObject.AddComponent<CanvasGroup>();
            Assert.IsTrue(group.interactable);
            Assert.IsTrue(group.blocksRaycasts);
            Assert.IsFalse(group.ignoreParentGroups);
            Assert.IsTrue(group.AcceptsRaycast(new Vector2(1, 2), null));
        }

        [Test]
        public void WillRenderCanvasesReachesAHandlerOncePerFrame()
        {
            int calls = 0;
            Canvas.WillRenderCanvases handler = () => calls++;
            Canvas.willRenderCanvases += handler;
            try
            {
                UIProbe.RunCanvasFrame();
                Assert.AreEqual(1, calls);
                UIProbe.RunCanvasFrame();
                Assert.AreEqual(2, calls);
            }
            finally
            {
                Canvas.willRenderCanvases -= handler;
            }
            UIProbe.RunCanvasFrame();
            Assert.AreEqual(2, calls);
        }

        [Test]
        public void ReapplyDrivenPropertiesReachesListenersInOrder()
        {
            RectTransform rect = NewRect("driven");
            var order = new List<string>();
            RectTransform.ReapplyDrivenProperties first = r => order.Add("first " + (r == rect));
            RectTransform.ReapplyDrivenProperties second = r => order.Add("second " + (r == rect));
            RectTransform.reapplyDrivenProperties += first;
            RectTransform.reapplyDrivenProperties += second;
            try
            {
                RectTransform.SendReapplyDrivenProperties(rect);
            }
            finally
            {
                RectTransform.reapplyDrivenProperties -= first;
                RectTransform.reapplyDrivenProperties -= second;
            }
            Assert.AreEqual(new[] { "first True", "second True" }, order.ToArray());
        }
    }
}
