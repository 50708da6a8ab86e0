using System.Collections.Generic;
using System.IO;
using System.Linq;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // The effects on the real device: a known image through OnRenderImage
    // with the effects' own shaders, the result read back pixel by pixel. The
    // recording device draws through to the engine and answers the device
    // facts (this test host has no device-information calls).
    [TestFixture]
    public class EffectPixelTests
    {
        const int Width = 16;
        const int Height = 8;
        const float OneStep = 1f / 255f;

        RecordingFilterDevice m_Device;
        RenderTexture m_Source;
        RenderTexture m_Destination;
        Color[] m_Card;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice(true).Install();
            m_Card = PixelHarness.TestCard(Width, Height);
            m_Source = PixelHarness.MakeSource(Width, Height, m_Card);
            m_Destination = new RenderTexture(Width, Height, 0);
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(m_Source);
            Object.DestroyImmediate(m_Destination);
            Assert.AreEqual(0, m_Device.Outstanding, "temporaries given back");
            m_Device.Dispose();
        }

        [Test]
        public void EveryEffectShaderCompilesForThisDevice()
        {
            string folder = System.Environment.GetEnvironmentVariable("ORVEX_EFFECTS_DIR");
            var files = Directory.GetFiles(folder, "*.shader", SearchOption.AllDirectories);
            Assert.IsNotEmpty(files);
            foreach (string file in files)
            {
                string path = file.Substring(folder.Length + 1).Replace('\\', '/');
                if (EffectShaders.OnOpenGLES2 && EffectShaders.Need3DTextures.Contains(path))
                    continue;
                Shader shader = EffectShaders.Load(path);
                Assert.IsTrue(shader.isSupported, file);
            }
        }

        // A material property of the same name hides the camera's texture from the shader: it reads the default.
        [Test]
        public void NoEffectShaderHidesTheCameraTexturesBehindPropertiesOfItsOwn()
        {
            string folder = System.Environment.GetEnvironmentVariable("ORVEX_EFFECTS_DIR");
            var shadowing = new List<string>();
            var files = Directory.GetFiles(folder, "*.shader", SearchOption.AllDirectories);
            // No shader at all would show no shadowing either.
            Assert.IsNotEmpty(files, folder);
            foreach (string file in files)
            {
                string path = file.Substring(folder.Length + 1).Replace('\\', '/');
                if (EffectShaders.OnOpenGLES2 && EffectShaders.Need3DTextures.Contains(path))
                    continue;
                var material = new Material(EffectShaders.Load(path));
                foreach (string cameraTexture in new[] { "_CameraDepthTexture", "_CameraDepthNormalsTexture" })
                    if (material.HasProperty(cameraTexture))
                        shadowing.Add(path + " " + cameraTexture);
                Object.DestroyImmediate(material);
            }
            Assert.IsEmpty(shadowing);
        }

        [Test]
        public void TheSourceCardSurvivesAPlainCopy()
        {
            Graphics.Blit(m_Source, m_Destination);
            PixelHarness.AssertPixels(m_Card, PixelHarness.ReadBack(m_Destination), 0.5f * OneStep);
        }

        [Test]
        public void OnADeviceWithoutImageEffectsTheImageArrivesUnchangedAndTheEffectSwitchesOff()
        {
            m_Device.supportsImageEffects = false;
            using (var rig = new FilterRig<CurveGradingFilter>())
            {
                CurveGradingFilter filter = Grading(rig);
                SetCurves(filter, AnimationCurve.Linear(0f, 1f, 1f, 0f));
                rig.Render(m_Source, m_Destination);
                Assert.IsFalse(filter.enabled);
                ReleaseRamps(filter);
            }
            PixelHarness.AssertPixels(m_Card, PixelHarness.ReadBack(m_Destination), 0.5f * OneStep);
        }

        [Test]
        public void APlainShaderFilterInvertsTheImage()
        {
            using (var rig = new FilterRig<PlainShaderFilter>())
            {
                rig.filter.filterShader = EffectShaders.Load("singleshader/shaders/Invert.shader");
                rig.filter.Start();
                Assert.IsTrue(rig.filter.enabled);
                rig.Render(m_Source, m_Destination);
            }
            PixelHarness.AssertPixels(PixelHarness.Map(m_Card, c => new Color(1f - c.r, 1f - c.g, 1f - c.b, c.a)),
                                      PixelHarness.ReadBack(m_Destination), OneStep);
        }

        static void SetCurves(CurveGradingFilter filter, AnimationCurve curve)
        {
            filter.curveRed = filter.curveGreen = filter.curveBlue = curve;
            filter.curveDepthWeight = filter.curveDepthRed = filter.curveDepthGreen = filter.curveDepthBlue = curve;
        }

        static CurveGradingFilter Grading(FilterRig<CurveGradingFilter> rig)
        {
            CurveGradingFilter filter = rig.filter;
            filter.plainGradeShader = EffectShaders.Load("filterbase/shaders/CurveGrading.shader");
            filter.depthGradeShader = EffectShaders.Load("filterbase/shaders/CurveGradingDepth.shader");
            filter.keyColorShader = EffectShaders.Load("filterbase/shaders/KeyColor.shader");
            return filter;
        }

        static void ReleaseRamps(CurveGradingFilter filter)
        {
            foreach (Texture2D ramp in new[] { filter.channelRamps, filter.depthChannelRamps, filter.depthWeightRamp })
                if (ramp)
                    Object.DestroyImmediate(ramp);
        }

        // Curve, saturation, and what each colour becomes.
        [TestCase("identity", 1f)]
        [TestCase("inverse", 1f)]
        [TestCase("identity", 0f)]
        public void CurveGradingMapsEachChannelThroughItsCurve(string curve, float saturation)
        {
            using (var rig = new FilterRig<CurveGradingFilter>())
            {
                CurveGradingFilter filter = Grading(rig);
                SetCurves(filter, curve == "identity" ? AnimationCurve.Linear(0f, 0f, 1f, 1f) : AnimationCurve.Linear(0f, 1f, 1f, 0f));
                filter.colorSaturation = saturation;
                filter.Start();
                rig.Render(m_Source, m_Destination);
                Color[] expected = PixelHarness.Map(m_Card, c =>
                {
                    Color graded = curve == "identity" ? c : new Color(1f - c.r, 1f - c.g, 1f - c.b, c.a);
                    if (saturation == 0f)
                    {
                        float grey = 0.22f * graded.r + 0.707f * graded.g + 0.071f * graded.b;
                        graded = new Color(grey, grey, grey, c.a);
                    }
                    return graded;
                });
                PixelHarness.AssertPixels(expected, PixelHarness.ReadBack(m_Destination), 2f * OneStep);
                ReleaseRamps(filter);
            }
        }

        [Test]
        public void TheKeyColourIsReplacedAfterGrading()
        {
            var pixels = Enumerable.Repeat(new Color(0f, 0f, 1f, 1f), Width * Height).ToArray();
            for (int i = 0; i < pixels.Length; i += 2)
                pixels[i] = new Color(1f, 0f, 0f, 1f);
            Object.DestroyImmediate(m_Source);
            m_Source = PixelHarness.MakeSource(Width, Height, pixels);
            using (var rig = new FilterRig<CurveGradingFilter>())
            {
                CurveGradingFilter filter = Grading(rig);
                SetCurves(filter, AnimationCurve.Linear(0f, 0f, 1f, 1f));
                filter.keyColorOn = true;
                filter.keyColorFrom = new Color(1f, 0f, 0f, 1f);
                filter.keyColorTo = new Color(0f, 1f, 0f, 1f);
                filter.Start();
                rig.Render(m_Source, m_Destination);
                ReleaseRamps(filter);
            }
            Color[] expected = PixelHarness.Map(pixels, c => c.r > 0.5f ? new Color(0f, 1f, 0f, 1f) : c);
            PixelHarness.AssertPixels(expected, PixelHarness.ReadBack(m_Destination), 2f * OneStep);
        }

        FilterRig<VolumeLutGradingFilter> LutRig()
        {
            var rig = new FilterRig<VolumeLutGradingFilter>();
            rig.filter.lutShader = EffectShaders.Load("filterbase/shaders/VolumeLut.shader");
            return rig;
        }

        [Test, Category(EffectShaders.NeedsGLES3)]
        public void TheIdentityLookupLeavesTheImageUnchanged()
        {
            EffectShaders.RequireGLES3("a 3D lookup texture");
            using (var rig = LutRig())
            {
                rig.Render(m_Source, m_Destination);
                Assert.AreEqual(16, rig.filter.volumeLut.width);
                rig.filter.ReleaseLut();
            }
            PixelHarness.AssertPixels(m_Card, PixelHarness.ReadBack(m_Destination), OneStep);
        }

        [Test]
        public void TheIdentityCellFifteenZeroSevenIsOneZeroSevenFifteenths()
        {
            var cell = new Color(1f, 0f, 7f / 15f, 1f);
            Object.DestroyImmediate(m_Source);
            m_Source = PixelHarness.MakeSource(Width, Height, Enumerable.Repeat(cell, Width * Height).ToArray());
            using (var rig = LutRig())
            {
                rig.Render(m_Source, m_Destination);
                rig.filter.ReleaseLut();
            }
            Color got = PixelHarness.ReadBack(m_Destination)[0];
            Assert.AreEqual(1f, got.r, OneStep);
            Assert.AreEqual(0f, got.g, OneStep);
            Assert.AreEqual(0.4666667f, got.b, OneStep);
        }

        [Test, Category(EffectShaders.NeedsGLES3)]
        public void AnImportedStripLaysItsSlicesAlongBlueWithRowsFlipped()
        {
            EffectShaders.RequireGLES3("a 3D lookup texture");
            // A 16-cube strip whose cell (x, y, z) holds (z, y, x) / 15: it swaps red and blue.
            const int n = 16;
            var strip = new Texture2D(n * n, n, TextureFormat.RGBA32, false);
            var pixels = new Color[n * n * n];
            for (int z = 0; z < n; ++z)
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x)
                        pixels[z * n + x + (n - y - 1) * n * n] = new Color(z / 15f, y / 15f, x / 15f, 1f);
            strip.SetPixels(pixels);
            strip.Apply();
            // The engine still binds a lookup its shader declares as 2D, so only the log shows the mismatch.
            var errors = new List<string>();
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (type == LogType.Error && text.Contains(VolumeLutGradingFilter.LutInput))
                    errors.Add(text);
            });
            try
            {
                using (var rig = LutRig())
                {
                    rig.filter.ImportStrip(strip, "swap");
                    Assert.AreEqual("swap", rig.filter.lutSourceName);
                    Assert.AreEqual(16, rig.filter.volumeLut.width);
                    rig.Render(m_Source, m_Destination);
                    rig.filter.ReleaseLut();
                }
            }
            finally
            {
                Application.RegisterLogCallback(null);
                Object.DestroyImmediate(strip);
            }
            Assert.IsEmpty(errors, "the lookup reaches the shader as the volume it declares");
            PixelHarness.AssertPixels(PixelHarness.Map(m_Card, c => new Color(c.b, c.g, c.r, c.a)),
                                      PixelHarness.ReadBack(m_Destination), 2f * OneStep);
        }

        static Color[] Flat(Color colour)
        {
            return Enumerable.Repeat(colour, Width * Height).ToArray();
        }

        [Test]
        public void TheAccumulationBlendsEachFrameIntoTheHistoryByItsShareAndKeepsAlpha()
        {
            RenderTexture black = PixelHarness.MakeSource(Width, Height, Flat(Color.black));
            RenderTexture white = PixelHarness.MakeSource(Width, Height, Flat(Color.white));
            try
            {
                using (var rig = new FilterRig<AccumulationBlurFilter>())
                {
                    rig.filter.filterShader = EffectShaders.Load("singleshader/shaders/AccumulationBlur.shader");
                    rig.filter.trailAmount = 0.75f;
                    rig.Render(black, m_Destination);
                    PixelHarness.AssertPixels(Flat(Color.black), PixelHarness.ReadBack(m_Destination), OneStep);
                    rig.Render(white, m_Destination);
                    float grey = 0.25f;
                    PixelHarness.AssertPixels(Flat(new Color(grey, grey, grey, 1f)),
                                              PixelHarness.ReadBack(m_Destination),
                                              2f * OneStep);
                    rig.Render(white, m_Destination);
                    grey = 0.25f + 0.75f * 0.25f;
                    PixelHarness.AssertPixels(Flat(new Color(grey, grey, grey, 1f)),
                                              PixelHarness.ReadBack(m_Destination),
                                              2f * OneStep);
                    rig.filter.enabled = false;
                }
            }
            finally
            {
                Object.DestroyImmediate(black);
                Object.DestroyImmediate(white);
            }
        }

        [Test]
        public void NoiseTilesWithoutStrengthCoverTheWholeImageAndShowItUnchanged()
        {
            var noise = new Texture2D(8, 8, TextureFormat.RGBA32, false);
            var random = new Color[64];
            for (int i = 0; i < random.Length; ++i)
                random[i] = new Color((i * 37 % 64) / 63f, (i * 11 % 64) / 63f, (i * 53 % 64) / 63f, 1f);
            noise.SetPixels(random);
            noise.Apply();
            Color marker = new Color(1f, 0f, 1f, 1f);
            foreach (float coarseness in new[] { 0f, 0.5f })
            {
                Graphics.Blit(PixelHarness.MakeSource(1, 1, new[] { marker }), m_Destination);
                using (var rig = new FilterRig<TiledNoiseFilter>())
                {
                    rig.filter.plainShader = EffectShaders.Load("filterbase/shaders/TiledNoise.shader");
                    rig.filter.noiseTexture = noise;
                    rig.filter.strengthScale = 0f;
                    rig.filter.coarseness = coarseness;
                    rig.Render(m_Source, m_Destination);
                }
                PixelHarness.AssertPixels(m_Card, PixelHarness.ReadBack(m_Destination), OneStep);
            }
            Object.DestroyImmediate(noise);
        }

        [Test]
        public void NoiseWithStrengthChangesTheImage()
        {
            var noise = new Texture2D(4, 4, TextureFormat.RGBA32, false);
            noise.SetPixels(Enumerable.Repeat(Color.white, 16).ToArray());
            noise.Apply();
            using (var rig = new FilterRig<TiledNoiseFilter>())
            {
                rig.filter.plainShader = EffectShaders.Load("filterbase/shaders/TiledNoise.shader");
                rig.filter.noiseTexture = noise;
                rig.filter.strengthScale = 1f;
                rig.filter.strengthA = 0.2f;
                rig.Render(m_Source, m_Destination);
            }
            Object.DestroyImmediate(noise);
            Color[] result = PixelHarness.ReadBack(m_Destination);
            // White noise lifts every pixel by at least half the base strength.
            for (int i = 0; i < result.Length; ++i)
                Assert.GreaterOrEqual(result[i].g, Mathf.Min(1f, m_Card[i].g + 0.1f) - OneStep, "pixel " + i);
        }

        [Test]
        public void ASwirlLeavesEverythingBeyondItsRadiusAlone()
        {
            using (var rig = new FilterRig<SwirlFilter>())
            {
                rig.filter.filterShader = EffectShaders.Load("singleshader/shaders/Swirl.shader");
                rig.filter.swirlRadius = new Vector2(0.001f, 0.001f);
                rig.filter.swirlAngle = 180f;
                rig.Render(m_Source, m_Destination);
            }
            PixelHarness.AssertPixels(m_Card, PixelHarness.ReadBack(m_Destination), OneStep);
        }

        [Test]
        public void TheDownsampledBlurKeepsAFlatImageFlat()
        {
            var colour = new Color(0.2f, 0.6f, 0.4f, 1f);
            Object.DestroyImmediate(m_Source);
            m_Source = PixelHarness.MakeSource(Width, Height, Flat(colour));
            using (var rig = new FilterRig<DownsampledBlurFilter>())
            {
                rig.filter.separableShader = EffectShaders.Load("filterbase/shaders/DownsampledBlur.shader");
                rig.Render(m_Source, m_Destination);
            }
            PixelHarness.AssertPixels(Flat(colour), PixelHarness.ReadBack(m_Destination), 2f * OneStep);
        }

        [TestCase(5)]
        [TestCase(0)]
        public void TheShaderModeDrawsTheSelectedShader(int mode)
        {
            using (var rig = new FilterRig<ShaderModeFilter>())
            {
                ShaderModeFilter filter = rig.filter;
                filter.variantShader0 = EffectShaders.Load("filterbase/shaders/ShaderModePosterize.shader");
                filter.variantShader1 = EffectShaders.Load("filterbase/shaders/ShaderModeVignette.shader");
                filter.variantShader2 = EffectShaders.Load("filterbase/shaders/ShaderModeSharpen.shader");
                filter.variantShader3 = EffectShaders.Load("filterbase/shaders/ShaderModeNight.shader");
                filter.variantShader4 = EffectShaders.Load("filterbase/shaders/ShaderModeScreen.shader");
                filter.variantShader5 = EffectShaders.Load("filterbase/shaders/ShaderModeGrey.shader");
                filter.variantShader6 = EffectShaders.Load("filterbase/shaders/ShaderModeSepia.shader");
                filter.activeMode = mode;
                rig.Render(m_Source, m_Destination);
            }
            Color[] expected = PixelHarness.Map(m_Card, c =>
            {
                if (mode == 0)
                    return new Color(Mathf.Floor(c.r * 7f + 0.5f) / 7f, Mathf.Floor(c.g * 7f + 0.5f) / 7f,
                                     Mathf.Floor(c.b * 7f + 0.5f) / 7f, c.a);
                float grey = 0.22f * c.r + 0.707f * c.g + 0.071f * c.b;
                return new Color(grey, grey, grey, c.a);
            });
            PixelHarness.AssertPixels(expected, PixelHarness.ReadBack(m_Destination), 1.5f * OneStep);
        }
    }
}
