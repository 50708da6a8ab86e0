using System.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Effects.Tests
{
    [TestFixture]
    public class SinglePassFilterTests
    {
        RecordingFilterDevice m_Device;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Source = new RenderTexture(1024, 768, 0);
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
        }

        string Draws()
        {
            return string.Join("; ", m_Device.Draws().Select(d => d.ToString()).ToArray());
        }

        // Passes 0 and 1 read depth and normals; 2 and above depth.
        [TestCase(0, DepthTextureMode.DepthNormals)]
        [TestCase(1, DepthTextureMode.DepthNormals)]
        [TestCase(-2, DepthTextureMode.DepthNormals)]
        [TestCase(2, DepthTextureMode.Depth)]
        [TestCase(3, DepthTextureMode.Depth)]
        [TestCase(4, DepthTextureMode.Depth)]
        public void DepthNormalsPassAsksForTheTextureItsPassReads(int pass, DepthTextureMode expected)
        {
            using (var rig = new FilterRig<DepthNormalsPassFilter>())
            {
                rig.camera.depthTextureMode = DepthTextureMode.None;
                rig.filter.passIndex = pass;
                rig.filter.OnEnable();
                Assert.AreEqual(expected, rig.camera.depthTextureMode);
            }
        }

        [Test]
        public void DepthNormalsPassChangedAtRunTimeAddsTheOtherBitOnTheNextFrame()
        {
            using (var rig = new FilterRig<DepthNormalsPassFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.Start();
                rig.Render(m_Source, null);
                Assert.AreEqual(DepthTextureMode.Depth, rig.camera.depthTextureMode);
                rig.filter.passIndex = 1;
                rig.Render(m_Source, null);
                Assert.AreEqual(DepthTextureMode.Depth | DepthTextureMode.DepthNormals, rig.camera.depthTextureMode);
                Assert.AreEqual(1, rig.filter.appliedPassIndex);
                Assert.AreEqual(1, m_Device.Draws().Last().pass);
            }
        }

        [Test]
        public void DepthNormalsPassSendsItsSixValuesInOrderThenDrawsItsPass()
        {
            using (var rig = new FilterRig<DepthNormalsPassFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.normalWeight = 2f;
                rig.filter.fillColor = new Color(0.1f, 0.2f, 0.3f, 0.4f);
                rig.Render(m_Source, null);
                string[] names = m_Device.calls.Where(c => c.name != null).Select(c => c.name).ToArray();
                Assert.AreEqual(new[] { DepthNormalsPassFilter.WeightsInput, DepthNormalsPassFilter.ColorBlendInput,
                                        DepthNormalsPassFilter.SampleSpacingInput, DepthNormalsPassFilter.FillColorInput,
                                        DepthNormalsPassFilter.PowerInput, DepthNormalsPassFilter.CutoffInput }, names);
                Assert.AreEqual(new Vector4(1f, 2f, 1f, 2f), m_Device.ValuesOf(DepthNormalsPassFilter.WeightsInput).Single());
                Assert.AreEqual(new Vector4(0.1f, 0.2f, 0.3f, 0.4f), m_Device.ValuesOf(DepthNormalsPassFilter.FillColorInput).Single());
                Assert.AreEqual("Blit 1024x768>screen pass 3", Draws());
            }
        }

        [Test]
        public void AspectOffsetCorrectsTheHorizontalOffsetForTheAspect()
        {
            var wide = new RenderTexture(1600, 800, 0);
            try
            {
                using (var rig = new FilterRig<AspectOffsetFilter>())
                {
                    rig.filter.filterShader = FakeShaders.One;
                    rig.Render(wide, null);
                    Assert.AreEqual(new Vector4(0.015625f, 0.0078125f, 0.015625f, 0.0078125f),
                                    m_Device.ValuesOf(AspectOffsetFilter.OffsetsInput).Single());
                    Assert.AreEqual(-1, m_Device.Draws().Single().pass);
                    Assert.AreEqual(DepthTextureMode.None, rig.camera.depthTextureMode);
                }
            }
            finally
            {
                Object.DestroyImmediate(wide);
            }
        }

        [Test]
        public void TextureBlendSendsTheFixedVectorStrengthAndTextureThenItsPass()
        {
            var overlay = new Texture2D(2, 2);
            try
            {
                using (var rig = new FilterRig<TextureBlendFilter>())
                {
                    rig.filter.filterShader = FakeShaders.One;
                    rig.filter.blendTexture = overlay;
                    rig.filter.strength = 0.25f;
                    rig.Render(m_Source, null);
                    Assert.AreEqual(new Vector4(1, 0, 0, 1), m_Device.ValuesOf(TextureBlendFilter.FixedVectorInput).Single());
                    Assert.AreEqual(0.25f, m_Device.ValuesOf(TextureBlendFilter.IntensityInput).Single().x);
                    Assert.AreEqual(overlay, m_Device.TextureOf(TextureBlendFilter.BlendTextureInput));
                    Assert.AreEqual("Blit 1024x768>screen pass 3", Draws());
                }
            }
            finally
            {
                Object.DestroyImmediate(overlay);
            }
        }

        [TestCase(1, 0, 0, "Blit 1024x768>screen pass 2")]
        [TestCase(1, 3, 0, "Blit 1024x768>screen pass 3")]
        [TestCase(0, 0, 0, "Blit 1024x768>screen pass 0")]
        [TestCase(0, 1, 0, "Blit 1024x768>screen pass 1")]
        [TestCase(1, 0, 2, "Blit 1024x768>256x192 pass 2; Blit 1024x768>screen pass 6")]
        public void SelectablePassDrawsItsPairAndCompositesAShrunkenResult(int pair, int variant, int shift, string expected)
        {
            using (var rig = new FilterRig<SelectablePassFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.passPair = pair;
                rig.filter.pairVariant = variant;
                rig.filter.downsampleShift = shift;
                rig.Render(m_Source, null);
                Assert.AreEqual(expected, Draws());
                Assert.AreEqual(0, m_Device.Outstanding);
                Assert.AreEqual(DepthTextureMode.Depth, rig.camera.depthTextureMode);
                if (shift != 0)
                    Assert.AreEqual(m_Device.Draws()[0].destination, m_Device.TextureOf(SelectablePassFilter.ShrunkenInput));
            }
        }

        [Test]
        public void SelectablePassSendsANegativeRadiusAsZeroAndKeepsTheField()
        {
            using (var rig = new FilterRig<SelectablePassFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.radius = -3f;
                rig.Render(m_Source, null);
                Assert.AreEqual(0f, m_Device.ValuesOf(SelectablePassFilter.RadiusInput).Single().x);
                Assert.AreEqual(-3f, rig.filter.radius);
            }
        }

        [Test]
        public void EachOfThemCopiesTheFrameWhenValidationFails()
        {
            m_Device.supportsRenderTextures = false;
            using (var a = new FilterRig<DepthNormalsPassFilter>())
            using (var b = new FilterRig<AspectOffsetFilter>())
            using (var c = new FilterRig<TextureBlendFilter>())
            using (var d = new FilterRig<SelectablePassFilter>())
            {
                a.filter.filterShader = b.filter.filterShader = c.filter.filterShader = d.filter.filterShader = FakeShaders.One;
                a.Render(m_Source, null);
                b.Render(m_Source, null);
                c.Render(m_Source, null);
                d.Render(m_Source, null);
            }
            Assert.AreEqual(4, m_Device.Draws().Count(x => x.kind == FilterCallKind.Copy));
            Assert.AreEqual(4, m_Device.Draws().Count);
        }
    }

    [TestFixture]
    public class TiledNoiseFilterTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<TiledNoiseFilter> m_Rig;
        RenderTexture m_Source;
        Texture2D m_Noise;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<TiledNoiseFilter>();
            m_Noise = new Texture2D(64, 64);
            m_Rig.filter.noiseTexture = m_Noise;
            m_Rig.filter.plainShader = m_Rig.filter.tierShader = FakeShaders.One;
            m_Source = new RenderTexture(1024, 768, 0);
        }

        [TearDown]
        public void End()
        {
            m_Rig.Dispose();
            Object.DestroyImmediate(m_Source);
            Object.DestroyImmediate(m_Noise);
            m_Device.Dispose();
            OrvexEngine.Tests.GraphicsProbe.LogStop();
        }

        [Test]
        public void ASourceOf1024By768GetsSixteenColumnsAndThirteenRows()
        {
            m_Rig.Render(m_Source, null);
            var blocks = m_Device.Blocks();
            Assert.AreEqual(1, blocks.Count, "one block for the whole grid");
            Assert.AreEqual(16 * 13 * 4, blocks[0].Count);
            float highest = blocks[0].Max(v => v.y);
            Assert.Greater(highest, 1.0f, "the thirteenth row lies above the top edge");
            Assert.AreEqual(0, m_Device.Of(FilterCallKind.SetPass).Single().pass, "direct pass into the destination");
            Assert.IsNull(m_Device.Of(FilterCallKind.SetActive).Single().destination);
            Assert.AreEqual(m_Source, m_Device.TextureOf(TiledNoiseFilter.MainTextureInput));
        }

        [Test]
        public void EachTileShowsAOneTexelWindowChosenByTheRandomDraws()
        {
            m_Device.randomValues.Enqueue(0.5f);
            m_Device.randomValues.Enqueue(0.999f);
            m_Rig.Render(m_Source, null);
            var coords = m_Device.Of(FilterCallKind.TexCoord).Take(8).ToArray();
            Assert.AreEqual(new Vector4(0.5f, 63f / 64f, 0, 0), coords[0].vectorValue);
            Assert.AreEqual(new Vector4(0, 0, 0, 0), coords[1].vectorValue);
            Assert.AreEqual(1, coords[1].pass, "unit 1 spans the tile");
            Assert.AreEqual(new Vector4(0.5f + 1f / 64f, 63f / 64f, 0, 0), coords[2].vectorValue);
            Assert.AreEqual(new Vector4(1, 0, 0, 0), coords[3].vectorValue);
        }

        [Test]
        public void ACoarsenessAboveTheRangeIsStoredAsTheMostAndShrinksTheNoiseImage()
        {
            m_Rig.filter.coarseness = 1.5f;
            m_Rig.Render(m_Source, null);
            Assert.AreEqual(0.99f, m_Rig.filter.coarseness);
            FilterCall coarse = m_Device.Of(FilterCallKind.GetTemporary).Single();
            Assert.AreEqual(10, coarse.destinationWidth);
            Assert.AreEqual(7, coarse.destinationHeight);
            Assert.AreEqual(2, m_Device.Of(FilterCallKind.SetPass).Single().pass);
            Assert.AreEqual("Blit 1024x768>screen pass 1", m_Device.Draws().Single().ToString());
            Assert.AreEqual(coarse.destination, m_Device.TextureOf(TiledNoiseFilter.NoiseInput));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void ThePlainPathSendsItsValuesAndPreparesTheNoiseTexture()
        {
            m_Rig.filter.midpoint = 0.5f;
            m_Rig.filter.singleChannel = true;
            m_Rig.Render(m_Source, null);
            Assert.AreEqual(new Vector4(0.5f, 2f, -2f, 0f), m_Device.ValuesOf(TiledNoiseFilter.MidpointInput).Single());
            Assert.AreEqual(new Vector4(64, 64, 64, 0), m_Device.ValuesOf(TiledNoiseFilter.TilingInput).Single());
            Assert.AreEqual(new Vector4(1, 1, 1, 0), m_Device.ValuesOf(TiledNoiseFilter.ChannelWeightsInput).Single());
            Assert.AreEqual(new Vector4(0.125f, 0.25f, 0.25f, 0f), m_Device.ValuesOf(TiledNoiseFilter.StrengthsInput).Single());
            Assert.AreEqual(0, m_Device.Of(FilterCallKind.SetWrapMode).Single().pass);
            Assert.AreEqual(1, m_Device.Of(FilterCallKind.SetFilterMode).Single().pass);
            Assert.AreEqual(0, m_Device.ValuesOf(TiledNoiseFilter.FrameInput).Count);
        }

        [TestCase(30, false, false, 0)]
        [TestCase(50, true, true, 1)]
        public void TheTierMaterialNeedsTheComputeTierAndGetsTheFrameCounter(int level, bool compute, bool tier, int direct)
        {
            m_Device.graphicsShaderLevel = level;
            m_Device.supportsComputeShaders = compute;
            m_Device.frameCount = 42;
            m_Rig.filter.preferTierMaterial = true;
            m_Rig.filter.singleChannel = true;
            m_Rig.Render(m_Source, null);
            Assert.AreEqual(tier ? 1 : 0, m_Device.ValuesOf(TiledNoiseFilter.FrameInput).Count);
            if (tier)
                Assert.AreEqual(42f, m_Device.ValuesOf(TiledNoiseFilter.FrameInput).Single().x);
            Assert.AreEqual(direct, m_Device.Of(FilterCallKind.SetPass).Single().pass);
            Assert.AreSame(tier ? m_Rig.filter.tierMaterial : m_Rig.filter.plainMaterial,
                           m_Device.Of(FilterCallKind.SetPass).Single().material);
        }

        [Test]
        public void WithoutANoiseTextureTheFrameIsCopiedWithAWarningEveryFrame()
        {
            m_Rig.filter.noiseTexture = null;
            OrvexEngine.Tests.GraphicsProbe.LogStart();
            m_Rig.Render(m_Source, null);
            m_Rig.Render(m_Source, null);
            Assert.AreEqual("Copy 1024x768>screen", m_Device.Draws()[0].ToString());
            Assert.AreEqual(2, m_Device.Draws().Count);
            string[] log = OrvexEngine.Tests.GraphicsProbe.Log().Split('\n');
            Assert.AreEqual(2, log.Count(line => line.Contains("noise texture")));
        }
    }
}
