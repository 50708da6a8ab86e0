using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Shadow, outline and position-to-UV effects on a one-quad graphic.
    [TestFixture]
    public class VertexEffectTests
    {
        GameObject m_Root;

        [SetUp]
        public void SetUp()
        {
            m_Root = UIProbe.NewUIObject("canvas", null);
            m_Root.AddComponent<Canvas>().renderMode = RenderMode.Overlay;
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(m_Root);
        }

        // Graphic, then the effect, then the spy: the spy sees the effect's result.
        T Build<T>(out QuadGraphic graphic, out VertexSpy spy) where T : VertexModifier
        {
            GameObject o = UIProbe.NewUIObject("graphic", m_Root.transform);
            ((RectTransform)o.transform).sizeDelta = new Vector2(10, 10);
            o.AddComponent<CanvasRenderer>();
            graphic = o.AddComponent<QuadGraphic>();
            T effect = o.AddComponent<T>();
            spy = o.AddComponent<VertexSpy>();
            return effect;
        }

        [Test]
        public void ShadowPutsOneCopyFirstWithItsAlpha()
        {
            QuadGraphic graphic;
            VertexSpy spy;
            Build<DropShadowEffect>(out graphic, out spy);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(8, spy.seen.Count);
            Assert.AreEqual(new Vector3(-4, -6, 0), spy.seen[0].position, "shadow of the bottom-left corner");
            Assert.AreEqual(new Color32(0, 0, 0, 127), spy.seen[0].color);
            Assert.AreEqual(new Vector3(-5, -5, 0), spy.seen[4].position, "the graphic's own quad last");

            graphic.color = new Color(1, 1, 1, 128 / 255f);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(63, spy.seen[0].color.a);
        }

        [Test]
        public void OutlineAddsFourQuadsInSignOrder()
        {
            QuadGraphic graphic;
            VertexSpy spy;
            Build<OutlineEffect>(out graphic, out spy).shadowOffset = new Vector2(2, 3);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(20, spy.seen.Count);
            var offsets = new[] { new Vector2(2, 3), new Vector2(2, -3), new Vector2(-2, 3), new Vector2(-2, -3), Vector2.zero };
            for (int block = 0; block < 5; ++block)
            {
                Vector3 p = spy.seen[block * 4].position;
                Assert.AreEqual(new Vector3(-5 + offsets[block].x, -5 + offsets[block].y, 0), p, "block " + block);
            }
        }

        [Test]
        public void OffsetIsClampedAndNearlyEqualValuesAreNoChange()
        {
            QuadGraphic graphic;
            VertexSpy spy;
            DropShadowEffect shadow = Build<DropShadowEffect>(out graphic, out spy);
            shadow.shadowOffset = new Vector2(1000, -2000);
            Assert.AreEqual(new Vector2(600, -600), shadow.shadowOffset);
            shadow.shadowOffset = new Vector2(600.000001f, -600);
            Assert.AreEqual(new Vector2(600, -600), shadow.shadowOffset);
            shadow.shadowOffset = new Vector2(1, 2);
            LayoutProbe.RunRebuilds();
            int fills = graphic.fills;
            shadow.shadowOffset = new Vector2(1.000001f, 2);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(fills, graphic.fills, "within the vector tolerance");
            Assert.AreEqual(new Vector2(1, 2), shadow.shadowOffset);
        }

        [Test]
        public void ADisabledEffectLeavesTheListAlone()
        {
            QuadGraphic graphic;
            VertexSpy spy;
            Build<OutlineEffect>(out graphic, out spy).enabled = false;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(4, spy.seen.Count);
        }

        [Test]
        public void PositionToUV1AfterAShadowSeesTheShiftedCopies()
        {
            QuadGraphic graphic;
            VertexSpy spy;
            Build<DropShadowEffect>(out graphic, out spy);
            Object.DestroyImmediate(spy);
            graphic.gameObject.AddComponent<PositionToUV1Effect>();
            spy = graphic.gameObject.AddComponent<VertexSpy>();
            graphic.color = Color.red;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(new Vector2(-4, -6), spy.seen[0].uv1);
            Assert.AreEqual(new Vector2(-5, -5), spy.seen[4].uv1);
        }
    }
}
