using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Sprite images: properties, simple, sliced, tiled and filled geometry, the alpha hit test.
    [TestFixture]
    public class SpriteImageTests
    {
        GameObject m_Root;
        readonly List<Object> m_Owned = new List<Object>();

        [SetUp]
        public void SetUp()
        {
            m_Root = UIProbe.NewUIObject("canvas", null);
            Canvas canvas = m_Root.AddComponent<Canvas>();
            canvas.renderMode = RenderMode.Overlay;
            canvas.referencePixelsPerUnit = 100;
        }

        [TearDown]
        public void TearDown()
        {
            Application.RegisterLogCallback(null);
            Object.DestroyImmediate(m_Root);
            foreach (Object o in m_Owned)
                Object.DestroyImmediate(o);
            m_Owned.Clear();
        }

        Texture2D NewTexture(int width, int height)
        {
            var texture = new Texture2D(width, height);
            m_Owned.Add(texture);
            return texture;
        }

        // A sprite over the texture; padding is (left, bottom, right, top) trimmed off the rect.
        Sprite NewSprite(Texture2D texture, Rect rect, Vector4 border, float pixelsPerUnit = 100,
                         Vector4 padding = default(Vector4))
        {
            Sprite sprite = UIProbe.NewSprite(texture, new[]
            {
                rect.x, rect.y, rect.width, rect.height, border.x, border.y, border.z, border.w, pixelsPerUnit,
                padding.x, padding.y, padding.z, padding.w,
            });
            m_Owned.Add(sprite);
            return sprite;
        }

        Sprite NewSprite(float width, float height, Vector4 border = default(Vector4))
        {
            return NewSprite(NewTexture((int)width, (int)height), new Rect(0, 0, width, height), border);
        }

        // An image with its rect's bottom-left corner at the local origin, so positions read as rect coordinates.
        SpriteImage NewImage(Vector2 size, out VertexSpy spy, Transform parent = null)
        {
            GameObject o = UIProbe.NewUIObject("image", parent != null ? parent : m_Root.transform);
            o.AddComponent<CanvasRenderer>();
            var image = o.AddComponent<SpriteImage>();
            spy = o.AddComponent<VertexSpy>();
            image.rectTransform.pivot = Vector2.zero;
            image.rectTransform.sizeDelta = size;
            return image;
        }

        static List<UIVertex> Rebuilt(VertexSpy spy)
        {
            LayoutProbe.RunRebuilds();
            return spy.seen;
        }

        static void AssertCorner(UIVertex v, float x, float y, float u, float uvY, string what)
        {
            Assert.AreEqual(x, v.position.x, 1e-3f, what + " x");
            Assert.AreEqual(y, v.position.y, 1e-3f, what + " y");
            Assert.AreEqual(u, v.uv0.x, 1e-4f, what + " u");
            Assert.AreEqual(uvY, v.uv0.y, 1e-4f, what + " v");
        }

        // ---- properties and simple geometry --------------------------------------------------

        [Test]
        public void WithoutASpriteItDrawsTheBaseQuadOverTheWhiteTexture()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(10, 20), out spy);
            List<UIVertex> v = Rebuilt(spy);
            Assert.AreEqual(4, v.Count);
            AssertCorner(v[0], 0, 0, 0, 0, "bottom-left");
            AssertCorner(v[2], 10, 20, 1, 1, "top-right");
            Assert.AreEqual(0f, image.preferredWidth);
        }

        [Test]
        public void PropertiesMarkDirtyOnlyOnARealChange()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(10, 10), out spy);
            image.sprite = NewSprite(10, 10);
            image.fillKind = SpriteFillKind.Sweep180;
            image.fillStart = 3;
            Rebuilt(spy);

            spy.seen.Clear();
            image.fillKind = SpriteFillKind.Sweep180;
            Assert.AreEqual(3, image.fillStart, "same kind keeps the start");
            image.alphaHitThreshold = 0.3f;
            Assert.AreEqual(0, Rebuilt(spy).Count, "nothing marked");

            image.fillKind = SpriteFillKind.Vertical;
            Assert.AreEqual(0, image.fillStart, "a new kind resets the start");
            Assert.AreEqual(4, Rebuilt(spy).Count);

            image.fillFraction = 1.7f;
            Assert.AreEqual(1f, image.fillFraction);
            spy.seen.Clear();
            image.fillFraction = 1.7f;
            Assert.AreEqual(0, Rebuilt(spy).Count, "clamped to the stored value");
            image.fillFraction = -0.2f;
            Assert.AreEqual(0f, image.fillFraction);
        }

        [Test]
        public void LoadingRepairsTheFillStart()
        {
            var cases = new[]
            {
                new { kind = SpriteFillKind.Vertical, start = 2, expected = 0 },
                new { kind = SpriteFillKind.Horizontal, start = 1, expected = 1 },
                new { kind = SpriteFillKind.Sweep180, start = 3, expected = 3 },
                new { kind = SpriteFillKind.Sweep360, start = 4, expected = 0 },
                new { kind = SpriteFillKind.Sweep90, start = -1, expected = 0 },
                new { kind = SpriteFillKind.Horizontal, start = -1, expected = 0 },
            };
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(10, 10), out spy);
            foreach (var c in cases)
            {
                image.fillKind = c.kind;
                image.fillStart = c.start;
                ((ISerializationCallbackReceiver)image).OnAfterDeserialize();
                Assert.AreEqual(c.expected, image.fillStart, c.kind + " " + c.start);
            }
        }

        [Test]
        public void KeepingTheAspectRatioShrinksTheBoxAboutThePivot()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(100, 100), out spy);
            image.rectTransform.pivot = new Vector2(0.5f, 1f);
            image.sprite = NewSprite(200, 100);
            image.keepAspectRatio = true;
            // Box 100 x 50 moved up by 50 x pivot.y; the rect is -50..50 around the pivot.
            Assert.AreEqual(new Vector4(-50, -50, 50, 0), image.ComputeDrawingRect(true));
            Assert.AreEqual(new Vector4(-50, -100, 50, 0), image.ComputeDrawingRect(false));

            image.sprite = NewSprite(40, 40);
            Assert.AreEqual(new Vector4(-50, -100, 50, 0), image.ComputeDrawingRect(true), "equal ratios");
        }

        [Test]
        public void PaddingTrimsTheSimpleQuad()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(100, 100), out spy);
            Texture2D texture = NewTexture(64, 64);
            image.sprite = NewSprite(texture, new Rect(0, 0, 50, 50), Vector4.zero, 100, new Vector4(5, 10, 0, 0));
            List<UIVertex> v = Rebuilt(spy);
            Assert.AreEqual(4, v.Count);
            AssertCorner(v[0], 10, 20, 5f / 64, 10f / 64, "bottom-left");
            AssertCorner(v[2], 100, 100, 50f / 64, 50f / 64, "top-right");
        }

        [Test]
        public void NativeSizeUsesTheAssignedSpritesDensity()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(5, 5), out spy);
            m_Root.GetComponent<Canvas>().referencePixelsPerUnit = 50;
            image.sprite = NewSprite(64, 32);
            Assert.AreEqual(2f, image.pixelsPerUnit);
            image.SnapToNativeSize();
            Assert.AreEqual(new Vector2(32, 16), image.rectTransform.sizeDelta);
            Assert.AreEqual(image.rectTransform.anchorMin, image.rectTransform.anchorMax);

            image.replacementSprite = NewSprite(NewTexture(8, 8), new Rect(0, 0, 8, 8), Vector4.zero, 1);
            image.SnapToNativeSize();
            Assert.AreEqual(new Vector2(4, 4), image.rectTransform.sizeDelta, "replacement's rect, assigned density");
        }

        [Test]
        public void PreferredSizeOfSlicedAndTiledIsTheBorders()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(5, 5), out spy);
            image.sprite = NewSprite(100, 60, new Vector4(10, 5, 20, 15));
            var cases = new[]
            {
                new { kind = SpriteImageKind.Simple, w = 100f, h = 60f },
                new { kind = SpriteImageKind.Sliced, w = 30f, h = 20f },
                new { kind = SpriteImageKind.Tiled, w = 30f, h = 20f },
                new { kind = SpriteImageKind.Filled, w = 100f, h = 60f },
            };
            foreach (var c in cases)
            {
                image.imageKind = c.kind;
                Assert.AreEqual(c.w, image.preferredWidth, c.kind.ToString());
                Assert.AreEqual(c.h, image.preferredHeight, c.kind.ToString());
            }
        }

        // ---- sliced ----------------------------------------------------------------------------

        [Test]
        public void SlicedDrawsNineQuadsColumnByColumn()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(100, 50), out spy);
            image.sprite = NewSprite(32, 32, new Vector4(8, 8, 8, 8));
            image.imageKind = SpriteImageKind.Sliced;
            List<UIVertex> v = Rebuilt(spy);
            Assert.AreEqual(36, v.Count);
            AssertCorner(v[0], 0, 0, 0, 0, "left column, bottom");
            AssertCorner(v[4], 0, 8, 0, 0.25f, "left column, middle");
            AssertCorner(v[16 + 2], 92, 42, 0.75f, 0.75f, "centre, top-right");
            AssertCorner(v[35 - 1], 100, 50, 1, 1, "right column, top, top-right");

            image.drawCentre = false;
            Assert.AreEqual(32, Rebuilt(spy).Count);
        }

        [Test]
        public void SlicedWithoutABorderIsOneQuadIgnoringTheAspect()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(100, 50), out spy);
            image.sprite = NewSprite(16, 16);
            image.imageKind = SpriteImageKind.Sliced;
            image.keepAspectRatio = true;
            List<UIVertex> v = Rebuilt(spy);
            Assert.AreEqual(4, v.Count);
            AssertCorner(v[2], 100, 50, 1, 1, "full rect");
        }

        [Test]
        public void BordersWiderThanTheRectShrinkInProportion()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(10, 40), out spy);
            image.sprite = NewSprite(40, 40, new Vector4(8, 0, 12, 0));
            image.imageKind = SpriteImageKind.Sliced;
            List<UIVertex> v = Rebuilt(spy);
            Assert.AreEqual(36, v.Count);
            Assert.AreEqual(4f, v[0 + 2].position.x, 1e-4f, "left column right edge");
            Assert.AreEqual(4f, v[12].position.x, 1e-4f, "centre column starts");
            Assert.AreEqual(4f, v[12 + 2].position.x, 1e-4f, "centre column has zero width");
            Assert.AreEqual(new Vector4(4, 0, 6, 0), SpriteImage.FitBordersToRect(new Vector4(8, 0, 12, 0), new Rect(0, 0, 10, 40)));
        }

        // ---- tiled -----------------------------------------------------------------------------

        [Test]
        public void TiledRepeatsTheCentreAndClipsTheLastTile()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(40, 16), out spy);
            image.sprite = NewSprite(16, 16);
            image.imageKind = SpriteImageKind.Tiled;
            List<UIVertex> v = Rebuilt(spy);
            Assert.AreEqual(12, v.Count, "three tiles");
            AssertCorner(v[4], 16, 0, 0, 0, "second tile");
            AssertCorner(v[8 + 2], 40, 16, 0.5f, 1, "last tile is 8 wide, half the texture");

            image.drawCentre = false;
            Assert.AreEqual(0, Rebuilt(spy).Count, "no border, no centre");
        }

        [Test]
        public void TiledCapsBothAxesAtAHundredTiles()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(2000, 40), out spy);
            image.sprite = NewSprite(10, 10);
            image.imageKind = SpriteImageKind.Tiled;
            List<UIVertex> v = Rebuilt(spy);
            int columns = 0;
            for (int i = 0; i < v.Count; i += 4)
            {
                if (v[i].position.y == 0)
                    ++columns;
            }
            Assert.GreaterOrEqual(columns, 100);
            Assert.LessOrEqual(columns, 101, "stepping may add one sliver");
            Assert.AreEqual(20f, v[2].position.x, 1e-3f, "tile width");
            Assert.AreEqual(0.4f, v[2].position.y, 1e-4f, "tile height");
        }

        [Test]
        public void TiledBordersThatFillTheWidthLeaveOnlyColumnsAndCorners()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(10, 30), out spy);
            image.sprite = NewSprite(32, 32, new Vector4(8, 5, 12, 5));
            image.imageKind = SpriteImageKind.Tiled;
            List<UIVertex> v = Rebuilt(spy);
            // Centre span x is 0: no centre tiles, no bottom or top edge; 20 high in 22-pixel tiles is one row.
            Assert.AreEqual((2 + 4) * 4, v.Count);
            AssertCorner(v[0], 0, 5, 0, 5f / 32, "left column");
            Assert.AreEqual(4f, v[2].position.x, 1e-4f);
            Assert.AreEqual(4f, v[4].position.x, 1e-4f, "right column starts");
            Assert.AreEqual(10f, v[6].position.x, 1e-4f);
            AssertCorner(v[20 + 2], 10, 30, 1, 1, "top-right corner");
        }

        // ---- filled ----------------------------------------------------------------------------

        SpriteImage NewFilled(SpriteFillKind kind, int start, bool clockwise, float fraction, Vector2 size,
                              out VertexSpy spy)
        {
            SpriteImage image = NewImage(size, out spy);
            image.sprite = NewSprite(64, 64);
            image.imageKind = SpriteImageKind.Filled;
            image.fillKind = kind;
            image.fillStart = start;
            image.sweepClockwise = clockwise;
            image.fillFraction = fraction;
            return image;
        }

        [Test]
        public void NearlyEmptyFillsDrawNothingAndFullFillsOneQuad()
        {
            foreach (SpriteFillKind kind in new[] { SpriteFillKind.Horizontal, SpriteFillKind.Vertical, SpriteFillKind.Sweep90,
                                                    SpriteFillKind.Sweep180, SpriteFillKind.Sweep360 })
            {
                VertexSpy spy;
                SpriteImage image = NewFilled(kind, 0, true, 0.0005f, new Vector2(10, 10), out spy);
                Assert.AreEqual(0, Rebuilt(spy).Count, kind + " at 0.0005");
                image.fillFraction = 1;
                Assert.AreEqual(4, Rebuilt(spy).Count, kind + " at 1");
            }
        }

        [Test]
        public void LinearFillsCutPositionsAndTextureAlike()
        {
            var cases = new[]
            {
                new { kind = SpriteFillKind.Horizontal, start = 0, x0 = 0f, y0 = 0f, x1 = 25f, y1 = 20f, u0 = 0f, v0 = 0f, u1 = 0.25f, v1 = 1f },
                new { kind = SpriteFillKind.Horizontal, start = 2, x0 = 0f, y0 = 0f, x1 = 25f, y1 = 20f, u0 = 0f, v0 = 0f, u1 = 0.25f, v1 = 1f },
                new { kind = SpriteFillKind.Horizontal, start = 1, x0 = 75f, y0 = 0f, x1 = 100f, y1 = 20f, u0 = 0.75f, v0 = 0f, u1 = 1f, v1 = 1f },
                new { kind = SpriteFillKind.Vertical, start = 3, x0 = 0f, y0 = 0f, x1 = 100f, y1 = 5f, u0 = 0f, v0 = 0f, u1 = 1f, v1 = 0.25f },
                new { kind = SpriteFillKind.Vertical, start = 1, x0 = 0f, y0 = 15f, x1 = 100f, y1 = 20f, u0 = 0f, v0 = 0.75f, u1 = 1f, v1 = 1f },
            };
            foreach (var c in cases)
            {
                VertexSpy spy;
                NewFilled(c.kind, c.start, true, 0.25f, new Vector2(100, 20), out spy);
                List<UIVertex> v = Rebuilt(spy);
                string what = c.kind + " from " + c.start;
                Assert.AreEqual(4, v.Count, what);
                AssertCorner(v[0], c.x0, c.y0, c.u0, c.v0, what + " bottom-left");
                AssertCorner(v[2], c.x1, c.y1, c.u1, c.v1, what + " top-right");
            }
        }

        [Test]
        public void QuarterSweepProjectsTheAngleOntoTheFarSides()
        {
            VertexSpy spy;
            NewFilled(SpriteFillKind.Sweep90, 0, true, 0.1f, new Vector2(1, 1), out spy);
            List<UIVertex> v = Rebuilt(spy);
            float tan9 = Mathf.Tan(9 * Mathf.Deg2Rad);
            Assert.AreEqual(4, v.Count);
            AssertCorner(v[0], 0, 0, 0, 0, "pivot");
            AssertCorner(v[1], 0, 1, 0, 1, "top-left");
            AssertCorner(v[2], tan9, 1, tan9, 1, "cut");
            AssertCorner(v[3], tan9, 1, tan9, 1, "cut, repeated");

            // Counter-clockwise near full leaves the quad whole; clockwise still cuts a little off.
            NewFilled(SpriteFillKind.Sweep90, 0, false, 0.9995f, new Vector2(1, 1), out spy);
            v = Rebuilt(spy);
            AssertCorner(v[3], 1, 0, 1, 0, "whole");
            NewFilled(SpriteFillKind.Sweep90, 0, true, 0.9995f, new Vector2(1, 1), out spy);
            v = Rebuilt(spy);
            Assert.AreEqual(1f, v[3].position.x, 1e-6f);
            Assert.Less(v[3].position.y, 0.001f);
            Assert.Greater(v[3].position.y, 0f, "cut 0.0005 of a quarter turn from full");
        }

        // Vertex tables: (x, y) of each corner in order.
        [Test]
        public void HalfAndFullSweepsFillTheirPartsInTurn()
        {
            var cases = new[]
            {
                new { kind = SpriteFillKind.Sweep180, cw = true, fr = 0.5f, xy = new float[] { 0, 0, 0, 10, 5, 10, 5, 0 } },
                new { kind = SpriteFillKind.Sweep180, cw = false, fr = 0.5f, xy = new float[] { 5, 0, 5, 10, 10, 10, 10, 0 } },
                new { kind = SpriteFillKind.Sweep360, cw = true, fr = 0.25f, xy = new float[] { 0, 0, 0, 5, 5, 5, 5, 0 } },
            };
            foreach (var c in cases)
            {
                VertexSpy spy;
                NewFilled(c.kind, 0, c.cw, c.fr, new Vector2(10, 10), out spy);
                List<UIVertex> v = Rebuilt(spy);
                string what = c.kind + (c.cw ? " clockwise " : " counter-clockwise ") + c.fr;
                Assert.AreEqual(4, v.Count, what);
                for (int i = 0; i < 4; ++i)
                {
                    Assert.AreEqual(c.xy[2 * i], v[i].position.x, 1e-4f, what + " corner " + i);
                    Assert.AreEqual(c.xy[2 * i + 1], v[i].position.y, 1e-4f, what + " corner " + i);
                }
            }

            // A little past a quarter: the bottom-left quarter whole, then a sliver of the top-left one from the left.
            VertexSpy sliver;
            NewFilled(SpriteFillKind.Sweep360, 0, true, 0.3f, new Vector2(10, 10), out sliver);
            List<UIVertex> s = Rebuilt(sliver);
            Assert.AreEqual(8, s.Count);
            Assert.AreEqual(0f, s[4].position.x, 1e-4f);
            Assert.AreEqual(5f, s[4].position.y, 1e-4f);
            Assert.Less(s[6].position.x, 5f, "only part of the top-left quarter");
        }

        [Test]
        public void SweepsAtAnyStartStayInsideTheQuad()
        {
            foreach (SpriteFillKind kind in new[] { SpriteFillKind.Sweep90, SpriteFillKind.Sweep180, SpriteFillKind.Sweep360 })
            {
                foreach (int start in new[] { 0, 1, 2, 3, 7, -5 })
                {
                    foreach (bool cw in new[] { true, false })
                    {
                        VertexSpy spy;
                        NewFilled(kind, start, cw, 0.6f, new Vector2(10, 10), out spy);
                        List<UIVertex> v = Rebuilt(spy);
                        string what = kind + " start " + start + (cw ? " cw" : " ccw");
                        Assert.Greater(v.Count, 0, what);
                        foreach (UIVertex corner in v)
                        {
                            Assert.That(corner.position.x, Is.InRange(0f, 10f), what);
                            Assert.That(corner.position.y, Is.InRange(0f, 10f), what);
                        }
                    }
                }
            }
        }

        // ---- hit test --------------------------------------------------------------------------

        // A 4 x 1 texture whose texels have the given alphas, drawn 4 x 1 with its rect's left edge at x = 0.
        SpriteImage NewHitImage(float[] alphas, out Texture2D texture)
        {
            texture = NewTexture(alphas.Length, 1);
            for (int i = 0; i < alphas.Length; ++i)
                texture.SetPixel(i, 0, new Color(1, 1, 1, alphas[i]));
            texture.wrapMode = TextureWrapMode.Clamp;
            texture.Apply();
            GameObject o = UIProbe.NewUIObject("hit", null);
            m_Owned.Add(o);
            o.AddComponent<CanvasRenderer>();
            var image = o.AddComponent<SpriteImage>();
            image.rectTransform.pivot = Vector2.zero;
            image.rectTransform.sizeDelta = new Vector2(alphas.Length, 1);
            image.sprite = NewSprite(texture, new Rect(0, 0, alphas.Length, 1), Vector4.zero, 100);
            return image;
        }

        [Test]
        public void AlphaDecidesTheHitWhenTheThresholdIsBelowOne()
        {
            Texture2D texture;
            SpriteImage image = NewHitImage(new[] { 0f, 102 / 255f, 128 / 255f, 1f }, out texture);
            Assert.IsTrue(image.AcceptsRaycast(new Vector2(0.5f, 0.5f), null), "threshold 1 is off");

            image.alphaHitThreshold = 128 / 255f;
            var cases = new[]
            {
                new { x = 0.5f, hit = false },
                new { x = 1.5f, hit = false },
                new { x = 2.5f, hit = true },
                new { x = 3.5f, hit = true },
                new { x = -20f, hit = false }, // reads the left edge column
                new { x = 30f, hit = true },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.hit, image.AcceptsRaycast(new Vector2(c.x, 0.5f), null), "x " + c.x);

            // The replacement's texture is read instead.
            Texture2D opaque;
            SpriteImage other = NewHitImage(new[] { 1f, 1f, 1f, 1f }, out opaque);
            image.replacementSprite = other.sprite;
            Assert.IsTrue(image.AcceptsRaycast(new Vector2(0.5f, 0.5f), null));
        }

        [Test]
        public void AnUnreadableTextureCountsAsAHitWithOneError()
        {
            Texture2D texture;
            SpriteImage image = NewHitImage(new[] { 0f, 0f, 0f, 0f }, out texture);
            texture.Apply(false, true);
            var errors = new List<string>();
            Application.RegisterLogCallback((message, trace, type) =>
            {
                if (type == LogType.Error)
                    errors.Add(message);
            });
            Assert.IsTrue(image.AcceptsRaycast(new Vector2(0.5f, 0.5f), null), "threshold 1 never reads");
            Assert.AreEqual(0, errors.Count);

            image.alphaHitThreshold = 0.1f;
            Assert.IsTrue(image.AcceptsRaycast(new Vector2(0.5f, 0.5f), null));
            Assert.AreEqual(1, errors.Count);
            StringAssert.Contains("not readable", errors[0]);
        }

        [Test]
        public void SlicedAndTiledMapTheCentreBackIntoTheSprite()
        {
            VertexSpy spy;
            SpriteImage image = NewImage(new Vector2(300, 100), out spy);
            image.sprite = NewSprite(NewTexture(100, 100), new Rect(0, 0, 100, 100), new Vector4(20, 0, 20, 0), 100);
            Rect r = new Rect(0, 0, 300, 100);
            var cases = new[]
            {
                new { kind = SpriteImageKind.Sliced, x = 10f, mapped = 10f },
                new { kind = SpriteImageKind.Sliced, x = 290f, mapped = 90f },
                new { kind = SpriteImageKind.Sliced, x = 150f, mapped = 50f },
                new { kind = SpriteImageKind.Tiled, x = 150f, mapped = 30f },
                new { kind = SpriteImageKind.Simple, x = 150f, mapped = 50f },
                new { kind = SpriteImageKind.Filled, x = 150f, mapped = 50f },
            };
            foreach (var c in cases)
            {
                image.imageKind = c.kind;
                Assert.AreEqual(c.mapped, image.MapToSpritePixels(new Vector2(c.x, 50), r).x, 1e-3f, c.kind + " x " + c.x);
            }
        }
    }
}
