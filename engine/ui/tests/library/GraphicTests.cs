using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    public class QuadGraphic : Graphic
    {
        public int fills;

        protected override void FillVertexList(List<UIVertex> vertices)
        {
            ++fills;
            base.FillVertexList(vertices);
        }
    }

    // Sees the vertex list a graphic hands to its renderer.
    public class VertexSpy : MonoBehaviour, IVertexListModifier
    {
        public readonly List<UIVertex> seen = new List<UIVertex>();
        public int calls;

        public void ModifyVertexList(List<UIVertex> vertices)
        {
            ++calls;
            seen.Clear();
            seen.AddRange(vertices);
        }
    }

    public class RejectingFilter : MonoBehaviour, IRaycastFilter
    {
        public bool AcceptsRaycast(Vector2 screenPoint, Camera eventCamera) { return false; }
    }

    // The graphic base: dirty marking, one rebuild per frame, the quad it fills, filters and fades.
    [TestFixture]
    public class GraphicTests
    {
        GameObject m_Root;
        Canvas m_Canvas;

        [SetUp]
        public void SetUp()
        {
            UIProbe.SetScreenSize(1024, 768);
            m_Root = UIProbe.NewUIObject("canvas", null);
            m_Canvas = m_Root.AddComponent<Canvas>();
            m_Canvas.renderMode = RenderMode.Overlay;
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(m_Root);
        }

        QuadGraphic NewGraphic(out VertexSpy spy, Transform parent = null)
        {
            GameObject o = UIProbe.NewUIObject("graphic", parent != null ? parent : m_Root.transform);
            o.AddComponent<CanvasRenderer>();
            spy = o.AddComponent<VertexSpy>();
            var graphic = o.AddComponent<QuadGraphic>();
            ((RectTransform)o.transform).sizeDelta = new Vector2(40, 20);
            return graphic;
        }

        [Test]
        public void MarksQueueOneRebuildAndOnlyOnRealChange()
        {
            VertexSpy spy;
            QuadGraphic graphic = NewGraphic(out spy);
            graphic.color = Color.red;
            graphic.color = Color.green;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(1, graphic.fills);
            Assert.Contains(graphic, (System.Collections.ICollection)CanvasGraphicIndex.GraphicsOf(m_Canvas));

            graphic.color = Color.green;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(1, graphic.fills, "same colour");

            graphic.color = Color.blue;
            graphic.enabled = false;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(1, graphic.fills, "disabled before the rebuild");
            Assert.IsFalse(CanvasGraphicIndex.GraphicsOf(m_Canvas).Contains(graphic));
        }

        [Test]
        public void TheBaseQuadRunsBottomLeftClockwiseWithTheColour()
        {
            VertexSpy spy;
            QuadGraphic graphic = NewGraphic(out spy);
            graphic.color = new Color(1, 0.5f, 0, 1);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(4, spy.seen.Count);
            var corners = new[] { new Vector2(-20, -10), new Vector2(-20, 10), new Vector2(20, 10), new Vector2(20, -10) };
            var uvs = new[] { new Vector2(0, 0), new Vector2(0, 1), new Vector2(1, 1), new Vector2(1, 0) };
            for (int i = 0; i < 4; ++i)
            {
                Assert.AreEqual((Vector3)corners[i], spy.seen[i].position, "corner " + i);
                Assert.AreEqual(uvs[i], spy.seen[i].uv0, "uv " + i);
                Assert.AreEqual(new Color32(255, 127, 0, 255), spy.seen[i].color);
            }

            // A NaN size draws nothing.
            graphic.rectTransform.sizeDelta = new Vector2(float.NaN, 10);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(0, spy.seen.Count);
        }

        [Test]
        public void MaterialFallsBackToTheCanvasDefault()
        {
            VertexSpy spy;
            QuadGraphic graphic = NewGraphic(out spy);
            Assert.AreEqual(Canvas.GetDefaultCanvasMaterial(), graphic.material);
            LayoutProbe.RunRebuilds();
            int fills = graphic.fills;
            graphic.material = null;
            Assert.AreEqual(graphic.defaultMaterial, graphic.material);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(fills, graphic.fills, "no change, nothing queued");
        }

        [Test]
        public void AFilterOnAnAncestorRejectsTheGraphic()
        {
            VertexSpy spy;
            GameObject middle = UIProbe.NewUIObject("middle", m_Root.transform);
            QuadGraphic graphic = NewGraphic(out spy, middle.transform);
            Assert.IsTrue(graphic.PassesRaycastFilters(Vector2.zero, null));
            middle.AddComponent<RejectingFilter>().enabled = false;
            Assert.IsFalse(graphic.PassesRaycastFilters(Vector2.zero, null), "asked though disabled");
        }

        [Test]
        public void AlphaFadeOnAnInactiveObjectSetsOnlyTheRendererAlpha()
        {
            VertexSpy spy;
            QuadGraphic graphic = NewGraphic(out spy);
            graphic.gameObject.SetActive(false);
            graphic.canvasRenderer.SetColor(new Color(1, 0, 0, 1));
            graphic.FadeAlphaTo(0.25f, 1, false);
            Assert.AreEqual(new Color(1, 0, 0, 0.25f), graphic.canvasRenderer.GetColor());
            Assert.AreEqual(Color.white, graphic.color);
        }
    }
}
