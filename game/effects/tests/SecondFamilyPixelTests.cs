using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // The second family on the real device: known images through the
    // effects' own shaders, read back pixel by pixel.
    [TestFixture]
    public class SecondFamilyPixelTests
    {
        const int Size = 64;
        RecordingFilterDevice m_Device;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice(true).Install();
        }

        [TearDown]
        public void End()
        {
            Assert.AreEqual(0, m_Device.Outstanding, "temporaries given back");
            m_Device.Dispose();
        }

        static Color[] Fill(int width, int height, System.Func<int, int, Color> at)
        {
            var pixels = new Color[width * height];
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels[x + y * width] = at(x, y);
            return pixels;
        }

        static float Grey(Color c)
        {
            return (c.r + c.g + c.b) / 3f;
        }

        [Test]
        public void ABrightSpotInADarkFrameGlows()
        {
            Color dark = new Color(0.05f, 0.05f, 0.05f, 1f);
            // The glow works at a quarter of the size: the spot covers 8 x 8 of its texels.
            const int Wide = 128;
            Color[] frame = Fill(Wide, Wide, (x, y) => x >= 48 && x < 80 && y >= 48 && y < 80 ? Color.white : dark);
            RenderTexture source = PixelHarness.MakeSource(Wide, Wide, frame);
            var destination = new RenderTexture(Wide, Wide, 0);
            try
            {
                using (var rig = new FilterRig<GlowFlareFilter>())
                {
                    GlowFlareFilter glow = rig.filter;
                    glow.blendShader = EffectShaders.Load("glow/shaders/GlowBlend.shader");
                    glow.flareShader = EffectShaders.Load("glow/shaders/GlowFlare.shader");
                    glow.streakShader = EffectShaders.Load("glow/shaders/GlowStreak.shader");
                    glow.brightShader = EffectShaders.Load("glow/shaders/GlowBright.shader");
                    rig.Render(source, destination);
                    Assert.IsTrue(glow.enabled);
                }
                Color[] result = PixelHarness.ReadBack(destination);
                // Around the spot the dark frame is lifted; the far corner and the spot itself stay as they were.
                Assert.Greater(Grey(result[46 + 64 * Wide]), 0.08f, "beside the spot");
                Assert.Greater(Grey(result[64 + 81 * Wide]), 0.08f, "above the spot");
                Assert.AreEqual(0.05f, Grey(result[4 + 4 * Wide]), 0.02f, "far corner");
                Assert.AreEqual(1f, Grey(result[64 + 64 * Wide]), 0.02f, "the spot");
            }
            finally
            {
                Object.DestroyImmediate(source);
                Object.DestroyImmediate(destination);
            }
        }

        // Columns alternating black and white; how far neighbouring columns still differ.
        static float Contrast(Color[] pixels, int fromX, int toX, int y)
        {
            float sum = 0f;
            for (int x = fromX; x < toX - 1; ++x)
                sum += Mathf.Abs(Grey(pixels[x + y * Size]) - Grey(pixels[x + 1 + y * Size]));
            return sum / (toX - fromX - 1);
        }

        [Test]
        public void DepthOfFieldBlursTheFarBoxButNotTheNearOne()
        {
            const int Height = 32;
            // Stripes on both halves; the left half is near (in focus), the right far.
            Color[] frame = Fill(Size, Height, (x, y) => x % 2 == 0 ? Color.white : Color.black);
            RenderTexture source = PixelHarness.MakeSource(Size, Height, frame);
            // Depth as stored: 1 on the left and 0 on the right; with the conversion (9, 1) below that is 0.1 and 1 of the far plane.
            var depth = new Texture2D(Size, Height, TextureFormat.RGBA32, false);
            depth.filterMode = FilterMode.Point;
            depth.SetPixels(Fill(Size, Height, (x, y) => x < Size / 2 ? Color.white : Color.black));
            depth.Apply();
            var destination = new RenderTexture(Size, Height, 0);
            try
            {
                using (var rig = new FilterRig<LayeredFocusFilter>())
                {
                    LayeredFocusFilter focus = rig.filter;
                    focus.focusShader = EffectShaders.Load("focus/shaders/LayeredFocus.shader");
                    focus.blurShader = EffectShaders.Load("focus/shaders/LayeredFocusBlur.shader");
                    focus.focusDistance = 100f;
                    focus.layerBlurLevel = 3;
                    Assert.IsTrue(focus.ValidateResources());
                    m_Device.SetTexture(focus.focusMaterial, "_CameraDepthTexture", depth);
                    GraphicsProbe.SetBuiltinVector("_ZBufferParams", 9f, 1f, 0f, 0f);
                    rig.Render(source, destination);
                    Assert.AreEqual(0.1f, focus.focusDepth01, 0.01f);
                }
                Color[] result = PixelHarness.ReadBack(destination);
                float near = Contrast(result, 4, 24, 16);
                float far = Contrast(result, 40, 60, 16);
                Assert.Greater(near, 0.9f, "the near stripes stay sharp");
                Assert.Less(far, 0.3f, "the far stripes are blurred");
            }
            finally
            {
                Object.DestroyImmediate(source);
                Object.DestroyImmediate(depth);
                Object.DestroyImmediate(destination);
            }
        }
    

        [Test]
        public void ConeBlurKeepsAFlatImageAndSpreadsAnEdge()
        {
            Color flat = new Color(0.2f, 0.4f, 0.6f, 1f);
            // Left half flat, right half white: the blur spreads white leftward past the edge.
            Color[] frame = Fill(Size, Size, (x, y) => x < Size / 2 ? flat : Color.white);
            RenderTexture source = PixelHarness.MakeSource(Size, Size, frame);
            var destination = new RenderTexture(Size, Size, 0);
            try
            {
                using (var rig = new FilterRig<ConeTapBlurFilter>())
                {
                    rig.filter.coneShader = EffectShaders.Load("standalone/shaders/ConeTap.shader");
                    rig.filter.Start();
                    Assert.IsTrue(rig.filter.enabled);
                    rig.Render(source, destination);
                }
                Color[] result = PixelHarness.ReadBack(destination);
                Color farLeft = result[4 + 32 * Size];
                Assert.AreEqual(flat.r, farLeft.r, 2f / 255f);
                Assert.AreEqual(flat.g, farLeft.g, 2f / 255f);
                Assert.AreEqual(flat.b, farLeft.b, 2f / 255f);
                Assert.AreEqual(1f, Grey(result[60 + 32 * Size]), 2f / 255f);
                Assert.Greater(result[29 + 32 * Size].r, flat.r + 0.05f, "white spread past the edge");
            }
            finally
            {
                Object.DestroyImmediate(source);
                Object.DestroyImmediate(destination);
            }
        }
    

        [Test, Category(EffectShaders.NeedsGLES3)]
        public void TheLuminanceMapRunsOnHalfFloatTargets()
        {
            EffectShaders.RequireGLES3("a half-float target");
            m_Device.unsupportedFormats.Add(13);
            Color grey = new Color(0.4f, 0.4f, 0.4f, 1f);
            var image = new Texture2D(Size, Size, TextureFormat.RGBA32, false);
            image.SetPixels(Fill(Size, Size, (x, y) => grey));
            image.Apply();
            var source = new RenderTexture(Size, Size, 0, RenderTextureFormat.ARGBHalf);
            Graphics.Blit(image, source);
            var destination = new RenderTexture(Size, Size, 0);
            try
            {
                using (var rig = new FilterRig<LuminanceMapFilter>())
                {
                    rig.filter.mapShader = EffectShaders.Load("exposure/shaders/LuminanceMap.shader");
                    rig.filter.mapMode = 0;
                    rig.Render(source, destination);
                    Assert.AreEqual(0.6f, PixelHarness.ReadBack(destination)[100].r, 2f / 255f, "plain exposure 1.5");
                    // The adaptive mode measures through the probe chain in format 2 and keeps its result.
                    rig.filter.mapMode = 6;
                    rig.Render(source, destination);
                    rig.Render(source, destination);
                    Assert.AreEqual(2, rig.filter.luminanceFormat);
                    Assert.IsTrue(rig.filter.adaptedLuminance);
                    Color adapted = PixelHarness.ReadBack(destination)[100];
                    Assert.Greater(adapted.r, 0.1f);
                    Assert.Less(adapted.r, 1f);
                }
            }
            finally
            {
                Object.DestroyImmediate(image);
                Object.DestroyImmediate(source);
                Object.DestroyImmediate(destination);
            }
        }
    }
}
