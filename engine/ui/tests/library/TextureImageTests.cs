using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Native sizes, the odd-size quad and the UV rectangle of a texture image.
    [TestFixture]
    public class TextureImageTests
    {
        GameObject m_Root;
        readonly List<Texture2D> m_Textures = new List<Texture2D>();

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
            foreach (Texture2D t in m_Textures)
                Object.DestroyImmediate(t);
            m_Textures.Clear();
        }

        TextureImage NewImage(int width, int height, out VertexSpy spy)
        {
            GameObject o = UIProbe.NewUIObject("image", m_Root.transform);
            o.AddComponent<CanvasRenderer>();
            var image = o.AddComponent<TextureImage>();
            spy = o.AddComponent<VertexSpy>();
            var texture = new Texture2D(width, height);
            m_Textures.Add(texture);
            image.sourceTexture = texture;
            return image;
        }

        [Test]
        public void NativeSizeRoundsToEven()
        {
            var cases = new[]
            {
                new { w = 100, h = 50, uv = new Rect(0, 0, 1, 1), size = new Vector2(100, 50) },
                new { w = 100, h = 50, uv = new Rect(0.5f, 0, 0.5f, 1), size = new Vector2(50, 50) },
                new { w = 5, h = 7, uv = new Rect(0, 0, 0.5f, 0.5f), size = new Vector2(2, 4) },
            };
            foreach (var c in cases)
            {
                VertexSpy spy;
                TextureImage image = NewImage(c.w, c.h, out spy);
                image.uvArea = c.uv;
                image.SnapToNativeSize();
                Assert.AreEqual(c.size, image.rectTransform.sizeDelta, c.w + "x" + c.h + " " + c.uv);
                Assert.AreEqual(image.rectTransform.anchorMin, image.rectTransform.anchorMax);
            }
        }

        [Test]
        public void AnOddWidthCoversPartOfTheRectFromTheLeft()
        {
            VertexSpy spy;
            TextureImage image = NewImage(101, 50, out spy);
            image.rectTransform.sizeDelta = new Vector2(102, 50);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(4, spy.seen.Count);
            Assert.AreEqual(new Vector3(-51, -25, 0), spy.seen[0].position);
            Assert.AreEqual(50f, spy.seen[2].position.x, 1e-4f);
            Assert.AreEqual(25f, spy.seen[2].position.y, 1e-4f);

            image.uvArea = new Rect(0.5f, 0, 0.5f, 1);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(new Vector2(0.5f, 0), spy.seen[0].uv0);
            Assert.AreEqual(new Vector2(1, 1), spy.seen[2].uv0);
        }

        [Test]
        public void TheSameTextureMarksNothing()
        {
            VertexSpy spy;
            TextureImage image = NewImage(8, 8, out spy);
            Assert.AreSame(image.sourceTexture, image.textureToDraw);
            LayoutProbe.RunRebuilds();
            spy.seen.Clear();
            image.sourceTexture = image.sourceTexture;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(0, spy.seen.Count, "not rebuilt");
        }
    }
}
