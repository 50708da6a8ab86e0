using System.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Effects.Tests
{
    [TestFixture]
    public class DepthOcclusionFilterTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<DepthOcclusionFilter> m_Rig;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<DepthOcclusionFilter>();
            m_Rig.filter.occlusionShader = FakeShaders.One;
            m_Source = new RenderTexture(1024, 768, 0);
        }

        [TearDown]
        public void End()
        {
            m_Rig.Dispose();
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
        }

        string Draws()
        {
            return string.Join("; ", m_Device.Draws().Select(d => d.ToString()).ToArray());
        }

        [Test]
        public void AShiftOfTwoRunsTheOcclusionAtAQuarterAndBringsItBack()
        {
            m_Rig.filter.downsampleShift = 2;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual("Blit 1024x768>256x192 pass 0; Blit 256x192>1024x768 pass 4; " +
                            "Blit 1024x768>1024x768 pass 1; Blit 1024x768>1024x768 pass 1; Blit 1024x768>screen pass 2",
                            Draws());
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void NoShiftRunsNoUpsampleAndNoRoundsGoStraightToTheComposite()
        {
            m_Rig.filter.blurRounds = 0;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual("Blit 1024x768>1024x768 pass 0; Blit 1024x768>screen pass 2", Draws());
            Assert.AreEqual(m_Device.Draws()[0].destination, m_Device.TextureOf(DepthOcclusionFilter.OcclusionInput));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void TheRadiusIsAlsoSentSquaredAndTheBlurAlternatesItsDirection()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual(0.2f, m_Device.ValuesOf(DepthOcclusionFilter.RadiusInput).Single().x, 1e-7f);
            Assert.AreEqual(0.04f, m_Device.ValuesOf(DepthOcclusionFilter.RadiusSquaredInput).Single().x, 1e-7f);
            Assert.AreEqual(0.5f, m_Device.ValuesOf(DepthOcclusionFilter.StrengthInput).Single().x);
            Assert.AreEqual(1.25f, m_Device.ValuesOf(DepthOcclusionFilter.BlurDistanceInput).Single().x);
            Assert.AreEqual(new[] { new Vector4(1, 0, 0, 0), new Vector4(0, 1, 0, 0) },
                            m_Device.ValuesOf(DepthOcclusionFilter.DirectionInput).ToArray());
        }

        [Test]
        public void TheProjectionParametersUseTheScreenSize()
        {
            m_Device.screenWidth = 800;
            m_Device.screenHeight = 600;
            // An off-centre projection, so every element the parameters read counts.
            var projection = new Matrix4x4();
            projection[0] = 1.5f;
            projection[5] = 2f;
            projection[2] = 0.1f;
            projection[6] = -0.2f;
            projection[10] = -1.006f;
            projection[11] = -1f;
            projection[14] = -0.6f;
            m_Rig.camera.projectionMatrix = projection;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Vector4 sent = m_Device.ValuesOf(DepthOcclusionFilter.ProjectionInput).Single();
            Assert.AreEqual(-2f / (800f * projection[0]), sent.x, 1e-6f);
            Assert.AreEqual(-2f / (600f * projection[5]), sent.y, 1e-6f);
            Assert.AreEqual((1f - projection[2]) / projection[0], sent.z, 1e-6f);
            Assert.AreEqual((1f + projection[6]) / projection[5], sent.w, 1e-6f);
        }

        [Test]
        public void ValidationAsksForTheDepthTextureAndWithoutDepthTheFrameIsCopied()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual(DepthTextureMode.Depth, m_Rig.camera.depthTextureMode);

            m_Device.Clear();
            m_Device.unsupportedFormats.Add(1);
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual("Copy 1024x768>screen", Draws());
            Assert.IsFalse(m_Rig.filter.enabled);
        }

        [Test]
        public void DisableDestroysAndForgetsTheMaterial()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            Material material = m_Rig.filter.occlusionMaterial;
            Assert.AreEqual(4, m_Device.HideFlagsOf(material));
            m_Rig.filter.enabled = false;
            Assert.IsFalse(material);
            Assert.IsNull(m_Rig.filter.occlusionMaterial);
        }
    }

    [TestFixture]
    public class ShaderModeFilterTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<ShaderModeFilter> m_Rig;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<ShaderModeFilter>();
            ShaderModeFilter filter = m_Rig.filter;
            filter.variantShader5 = filter.variantShader6 = filter.variantShader4 = filter.variantShader2 = FakeShaders.One;
            filter.variantShader1 = FakeShaders.TwoPass;
            m_Source = new RenderTexture(64, 32, 0);
        }

        [TearDown]
        public void End()
        {
            m_Rig.Dispose();
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
        }

        string Draws()
        {
            return string.Join("; ", m_Device.Draws().Select(d => d.ToString()).ToArray());
        }

        // Modes 0 and 3 have no shader here: they copy, as does any mode outside 0..6.
        [TestCase(0, false, false, "Copy 64x32>screen")]
        [TestCase(3, false, false, "Copy 64x32>screen")]
        [TestCase(7, false, false, "Copy 64x32>screen")]
        [TestCase(-1, false, false, "Copy 64x32>screen")]
        [TestCase(1, false, false, "Blit 64x32>screen pass -1")]
        [TestCase(5, false, false, "Blit 64x32>screen pass -1")]
        [TestCase(4, false, false, "Blit 64x32>screen pass 0")]
        [TestCase(4, true, false, "Blit 64x32>screen pass 1")]
        [TestCase(6, false, false, "Blit 64x32>64x32 pass 0; Blit 64x32>screen pass 1")]
        [TestCase(6, false, true, "Blit 64x32>64x32 pass 0; Blit 64x32>screen pass 2")]
        public void TheModeChoosesMaterialAndPasses(int mode, bool fourAlt, bool sixAlt, string expected)
        {
            m_Rig.filter.activeMode = mode;
            m_Rig.filter.modeFourAltPass = fourAlt;
            m_Rig.filter.modeSixAltPass = sixAlt;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual(expected, Draws());
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void ModeTwoLeavesTheSourceAnisotropyAtZero()
        {
            m_Rig.filter.activeMode = 2;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual(new[] { 4, 0 }, m_Device.Of(FilterCallKind.SetAnisoLevel).Select(c => c.pass).ToArray());
        }

        [Test]
        public void ModeOneSendsItsThreeInputs()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual(0.05f, m_Device.ValuesOf(ShaderModeFilter.InputA).Single().x);
            Assert.AreEqual(0.2f, m_Device.ValuesOf(ShaderModeFilter.InputB).Single().x);
            Assert.AreEqual(4.0f, m_Device.ValuesOf(ShaderModeFilter.InputC).Single().x);
            Assert.AreSame(m_Rig.filter.variantMaterial1, m_Rig.filter.CurrentModeMaterial());
        }

        [Test]
        public void AMissingOptionalShaderLeavesItsMaterialNullAndTheEffectOn()
        {
            m_Rig.filter.ValidateResources();
            Assert.IsNull(m_Rig.filter.variantMaterial0);
            Assert.IsTrue(m_Rig.filter.enabled);
            m_Rig.filter.activeMode = 9;
            Assert.IsNull(m_Rig.filter.CurrentModeMaterial());
        }

        [Test]
        public void WithoutAUsableModeFiveShaderTheEffectSwitchesOffAndCopies()
        {
            m_Device.unsupportedShaders.Add(FakeShaders.One);
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual("Copy 64x32>screen", Draws());
            Assert.IsFalse(m_Rig.filter.enabled);

            m_Device.unsupportedShaders.Clear();
            m_Rig.filter.variantShader5 = null;
            m_Rig.filter.enabled = true;
            m_Device.Clear();
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual("Copy 64x32>screen", Draws());
            Assert.IsFalse(m_Rig.filter.enabled);
        }
    }
}
