using System.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Effects.Tests
{
    // The effect that adds nothing to the base, so the base's own behaviour shows.
    public class BareCameraFilter : CameraFilterBase
    {
    }

    [TestFixture]
    public class CameraFilterBaseTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<BareCameraFilter> m_Rig;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<BareCameraFilter>();
        }

        [TearDown]
        public void End()
        {
            m_Rig.Dispose();
            m_Device.Dispose();
            GraphicsProbe.LogStop();
        }

        BareCameraFilter Filter
        {
            get { return m_Rig.filter; }
        }

        [Test]
        public void DepthSupportAddsTheDepthBitAndKeepsTheNormalsBit()
        {
            m_Rig.camera.depthTextureMode = DepthTextureMode.DepthNormals;
            Assert.IsTrue(Filter.TestPlatformSupport(true));
            Assert.AreEqual(DepthTextureMode.Depth | DepthTextureMode.DepthNormals, m_Rig.camera.depthTextureMode);
            Assert.IsTrue(Filter.enabled);
            Assert.IsTrue(Filter.filterAvailable);
        }

        [Test]
        public void WithoutDepthNothingIsAskedOfTheCamera()
        {
            Assert.IsTrue(Filter.TestPlatformSupport());
            Assert.AreEqual(DepthTextureMode.None, m_Rig.camera.depthTextureMode);
        }

        // Each missing capability switches the component off and clears filterAvailable.
        [TestCase("imageEffects", false, false)]
        [TestCase("renderTextures", false, false)]
        [TestCase("depthFormat", true, false)]
        [TestCase("depthFormat", false, true)]
        [TestCase("hdrFormat", false, true)]
        public void AMissingCapabilitySwitchesTheEffectOff(string missing, bool needsDepth, bool expected)
        {
            if (missing == "imageEffects")
                m_Device.supportsImageEffects = false;
            else if (missing == "renderTextures")
                m_Device.supportsRenderTextures = false;
            else if (missing == "depthFormat")
                m_Device.unsupportedFormats.Add(1);
            else
                m_Device.unsupportedFormats.Add(2);
            Assert.AreEqual(expected, Filter.TestPlatformSupport(needsDepth));
            Assert.AreEqual(expected, Filter.enabled);
            Assert.AreEqual(expected, Filter.filterAvailable);
            Assert.AreEqual(missing != "hdrFormat", Filter.hdrTargetsAvailable);
        }

        [Test]
        public void HdrNeededWithoutHdrTargetsFailsAlthoughThePlainTestPasses()
        {
            m_Device.unsupportedFormats.Add(2);
            Assert.IsTrue(Filter.TestPlatformSupport(false));
            Filter.enabled = true;
            Assert.IsFalse(Filter.TestPlatformSupport(false, true));
            Assert.IsFalse(Filter.enabled);
            Assert.IsFalse(Filter.filterAvailable);
        }

        [TestCase(49, true, false, 0)]
        [TestCase(50, true, true, 1)]
        [TestCase(50, false, false, 1)]
        public void ComputeTierIsAskedOnlyFromShaderLevelFifty(int level, bool compute, bool expected, int queries)
        {
            m_Device.graphicsShaderLevel = level;
            m_Device.supportsComputeShaders = compute;
            Filter.TestPlatformSupport(false);
            Assert.AreEqual(expected, Filter.IsComputeTierAvailable());
            Assert.AreEqual(queries, m_Device.computeShaderQueries);
        }

        [Test]
        public void OnEnableMakesTheEffectAvailableAgain()
        {
            Filter.DisableFilter();
            Assert.IsFalse(Filter.enabled);
            Assert.IsFalse(Filter.filterAvailable);
            Filter.enabled = true;
            Assert.IsTrue(Filter.filterAvailable);
        }

        [Test]
        public void PrepareOrDisableWithoutAShaderSwitchesOffButLeavesTheEffectAvailable()
        {
            GraphicsProbe.LogStart();
            Assert.IsNull(Filter.PrepareMaterialOrDisable(null, null));
            Assert.IsFalse(Filter.enabled);
            Assert.IsTrue(Filter.filterAvailable);
            StringAssert.Contains("No shader set for effect", GraphicsProbe.Log());
        }

        [Test]
        public void PrepareOrDisableWithAnUnsupportedShaderSwitchesOffAndNamesShaderAndEffect()
        {
            Shader shader = FakeShaders.One;
            m_Device.unsupportedShaders.Add(shader);
            GraphicsProbe.LogStart();
            Assert.IsNull(Filter.PrepareMaterialOrDisable(shader, null));
            Assert.IsFalse(Filter.enabled);
            Assert.IsFalse(Filter.filterAvailable);
            string log = GraphicsProbe.Log();
            StringAssert.Contains(shader.ToString(), log);
            StringAssert.Contains(Filter.ToString(), log);
        }

        [Test]
        public void PrepareMakesAHiddenMaterialOnceAndKeepsIt()
        {
            Material made = Filter.PrepareMaterialOrDisable(FakeShaders.One, null);
            Assert.IsTrue(made);
            Assert.AreEqual(4, m_Device.HideFlagsOf(made));
            Assert.AreEqual(FakeShaders.One, made.shader);
            Assert.AreSame(made, Filter.PrepareMaterialOrDisable(FakeShaders.One, made));
            Assert.AreSame(made, Filter.PrepareMaterial(FakeShaders.One, made));
            Assert.AreEqual(1, m_Device.Of(FilterCallKind.CreateMaterial).Count());
        }

        [Test]
        public void AMaterialOfAnotherShaderIsReplacedNotDestroyed()
        {
            Material old = Filter.PrepareMaterial(FakeShaders.Other, null);
            Material made = Filter.PrepareMaterial(FakeShaders.One, old);
            Assert.AreNotSame(old, made);
            Assert.AreEqual(FakeShaders.One, made.shader);
            Assert.IsTrue(old, "the old material stays");
        }

        [Test]
        public void PrepareWithAnUnsupportedShaderIsSilentAndLeavesTheEffectOn()
        {
            m_Device.unsupportedShaders.Add(FakeShaders.One);
            GraphicsProbe.LogStart();
            Assert.IsNull(Filter.PrepareMaterial(FakeShaders.One, null));
            Assert.IsTrue(Filter.enabled);
            Assert.IsTrue(Filter.filterAvailable);
            Assert.AreEqual("", GraphicsProbe.Log());

            Assert.IsNull(Filter.PrepareMaterial(null, null));
            Assert.IsTrue(Filter.enabled);
        }

        [Test]
        public void ReportShaderStateAlwaysAnswersFalseAndDisablesOnlyForAnUnsupportedShader()
        {
            Assert.IsFalse(Filter.ReportShaderState(FakeShaders.One));
            Assert.IsTrue(Filter.enabled);
            m_Device.unsupportedShaders.Add(FakeShaders.One);
            Assert.IsFalse(Filter.ReportShaderState(FakeShaders.One));
            Assert.IsFalse(Filter.enabled);
        }

        [Test]
        public void TheBaseValidationWarnsAndAnswersAvailability()
        {
            GraphicsProbe.LogStart();
            Assert.IsTrue(Filter.ValidateResources());
            StringAssert.Contains(Filter.ToString(), GraphicsProbe.Log());
        }

        [Test]
        public void EdgeFrameDrawsFourOnePixelStripsPerPass()
        {
            var target = new RenderTexture(4, 4, 0);
            var material = new Material(FakeShaders.TwoPass);
            try
            {
                Filter.DrawEdgeFrame(target, material);
                var blocks = m_Device.Blocks();
                Assert.AreEqual(2, blocks.Count);
                Assert.IsTrue(blocks.All(b => b.Count == 16));
                Assert.AreEqual(new[] { 0, 1 }, m_Device.Of(FilterCallKind.SetPass).Select(c => c.pass).ToArray());
                Assert.AreEqual(target, m_Device.calls[0].destination, "the target is made active first");
                Assert.AreEqual(FilterCallKind.PopMatrix, m_Device.calls.Last().kind);
                // Left strip of the first pass: 0.25 wide on a 4 x 4 target, texture v 1 at the bottom.
                var left = blocks[0].Take(4).ToArray();
                Assert.AreEqual(new Vector3(0f, 0f, 0.1f), left[0]);
                Assert.AreEqual(new Vector3(0.25f, 0f, 0.1f), left[1]);
                Assert.AreEqual(new Vector3(0.25f, 1f, 0.1f), left[2]);
                Assert.AreEqual(new Vector3(0f, 1f, 0.1f), left[3]);
                Assert.AreEqual(new Vector3(0.75f, 0f, 0.1f), blocks[0][4], "right strip");
                Assert.AreEqual(new Vector3(1f, 0.25f, 0.1f), blocks[0][10], "bottom strip");
                Assert.AreEqual(new Vector3(0f, 0.75f, 0.1f), blocks[0][12], "top strip");
                var coords = m_Device.Of(FilterCallKind.TexCoord).Take(4).Select(c => new Vector2(c.vectorValue.x, c.vectorValue.y)).ToArray();
                Assert.AreEqual(new[] { new Vector2(0, 1), new Vector2(1, 1), new Vector2(1, 0), new Vector2(0, 0) }, coords);
            }
            finally
            {
                Object.DestroyImmediate(material);
                Object.DestroyImmediate(target);
            }
        }
    }
}

namespace Game.Effects.Tests
{
    // An effect whose shader is missing switches itself off in its first frame; that frame
    // passes the image on unchanged, never drawing with the material it could not make.
    [TestFixture]
    public class MissingShaderFrameTests
    {
        static void CopiesTheFrame<T>() where T : MonoBehaviour
        {
            using (var device = new RecordingFilterDevice().Install())
            using (var rig = new FilterRig<T>())
            {
                var source = new RenderTexture(64, 48, 0);
                var destination = new RenderTexture(64, 48, 0);
                var noise = new Texture2D(8, 8);
                try
                {
                    var tiled = rig.filter as TiledNoiseFilter;
                    if (tiled != null)
                        tiled.noiseTexture = noise;
                    rig.Render(source, destination);
                    string name = typeof(T).Name;
                    Assert.IsFalse(rig.filter.enabled, name + " switched itself off");
                    Assert.AreEqual(new[] { "Copy 64x48>64x48" }, device.Draws().Select(d => d.ToString()).ToArray(), name);
                    var inputs = new[] { FilterCallKind.SetFloat, FilterCallKind.SetVector, FilterCallKind.SetColor,
                                         FilterCallKind.SetTexture, FilterCallKind.SetMatrix };
                    Assert.IsFalse(device.calls.Any(c => inputs.Contains(c.kind) && c.material == null),
                                   name + " set no input on a missing material");
                    Assert.AreEqual(0, device.Outstanding, name);
                }
                finally
                {
                    Object.DestroyImmediate(source);
                    Object.DestroyImmediate(destination);
                    Object.DestroyImmediate(noise);
                }
            }
        }

        [Test]
        public void EveryFilterOfTheBaseCopiesTheFrameItsShaderIsMissingIn()
        {
            CopiesTheFrame<AspectOffsetFilter>();
            CopiesTheFrame<CurveGradingFilter>();
            CopiesTheFrame<DepthCreaseFilter>();
            CopiesTheFrame<DepthNormalsPassFilter>();
            CopiesTheFrame<DepthOcclusionFilter>();
            CopiesTheFrame<DownsampledBlurFilter>();
            CopiesTheFrame<LocalContrastFilter>();
            CopiesTheFrame<SelectablePassFilter>();
            CopiesTheFrame<ShaderModeFilter>();
            CopiesTheFrame<TextureBlendFilter>();
            CopiesTheFrame<TiledNoiseFilter>();
            CopiesTheFrame<VolumeLutGradingFilter>();
            CopiesTheFrame<LuminanceMapFilter>();
            CopiesTheFrame<GlowFlareFilter>();
            CopiesTheFrame<MultiMaterialGlowFilter>();
            CopiesTheFrame<VelocityBlurFilter>();
            CopiesTheFrame<LayeredFocusFilter>();
            CopiesTheFrame<ScatterFocusFilter>();
            CopiesTheFrame<FrustumRayFilter>();
            CopiesTheFrame<IteratedBlurFilter>();
            CopiesTheFrame<LightPointBlurFilter>();
            CopiesTheFrame<PrepassCompositeFilter>();
        }
    }
}
