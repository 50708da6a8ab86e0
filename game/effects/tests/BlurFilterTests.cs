using System.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Effects.Tests
{
    // The downsampled blur, the local contrast and the depth crease: blurs at
    // reduced sizes through chains of temporaries.
    [TestFixture]
    public class BlurFilterTests
    {
        RecordingFilterDevice m_Device;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
        }

        [TearDown]
        public void End()
        {
            m_Device.Dispose();
        }

        string Draws()
        {
            return string.Join("; ", m_Device.Draws().Select(d => d.ToString()).ToArray());
        }

        static void Run<T>(int width, int height, System.Action<T> setUp) where T : CameraFilterBase
        {
            var source = new RenderTexture(width, height, 0);
            try
            {
                using (var rig = new FilterRig<T>())
                {
                    setUp(rig.filter);
                    rig.Render(source, null);
                }
            }
            finally
            {
                Object.DestroyImmediate(source);
            }
        }

        [Test]
        public void DownsampledBlurRunsItsRoundsAtHalfSizeWithOffsetsGrowingByATexel()
        {
            Run<DownsampledBlurFilter>(1280, 720, f => f.separableShader = FakeShaders.One);
            Assert.AreEqual("Blit 1280x720>640x360 pass 0; Blit 640x360>640x360 pass 1; Blit 640x360>640x360 pass 2; " +
                            "Blit 640x360>640x360 pass 1; Blit 640x360>640x360 pass 2; Copy 640x360>screen", Draws());
            Assert.AreEqual(new[] { new Vector4(1.5f, -1.5f, 0, 0), new Vector4(1.5f, -1.5f, 0, 0), new Vector4(2.5f, -2.5f, 0, 0) },
                            m_Device.ValuesOf(DownsampledBlurFilter.OffsetsInput).ToArray());
            Assert.IsTrue(m_Device.Of(FilterCallKind.GetTemporary).All(c => c.destinationWidth == 640 && c.destinationHeight == 360));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [TestCase(0, 0, 1, "pass 1; pass 2")]
        [TestCase(0, 3, 1, "pass 3; pass 4")]
        public void DownsampledBlurAtFullSizeWithTheOtherPassPair(int shift, int variant, int rounds, string passes)
        {
            Run<DownsampledBlurFilter>(64, 32, f =>
            {
                f.separableShader = FakeShaders.One;
                f.sizeShift = shift;
                f.passVariant = variant;
                f.blurPassRounds = rounds;
            });
            var blurs = m_Device.Draws().Skip(1).Take(2).ToArray();
            Assert.AreEqual(passes, "pass " + blurs[0].pass + "; pass " + blurs[1].pass);
            Assert.AreEqual(64, blurs[0].destinationWidth);
            Assert.AreEqual(new Vector4(3f, -3f, 0, 0), m_Device.ValuesOf(DownsampledBlurFilter.OffsetsInput)[1]);
        }

        [Test]
        public void DownsampledBlurWithoutRoundsStretchesTheReducedImageBackAndSetsBilinearFiltering()
        {
            Run<DownsampledBlurFilter>(64, 32, f =>
            {
                f.separableShader = FakeShaders.One;
                f.blurPassRounds = 0;
            });
            Assert.AreEqual("Blit 64x32>32x16 pass 0; Copy 32x16>screen", Draws());
            Assert.IsTrue(m_Device.Of(FilterCallKind.SetFilterMode).All(c => c.pass == 1));
            Assert.AreEqual(2, m_Device.Of(FilterCallKind.SetFilterMode).Count(), "the source and the reduced image");
        }

        [Test]
        public void LocalContrastBlursAQuarterImageWithOffsetsInItsTexels()
        {
            Run<LocalContrastFilter>(1024, 768, f => f.blurPassShader = f.combineShader = FakeShaders.One);
            Assert.AreEqual("Copy 1024x768>512x384; Copy 512x384>256x192; Blit 256x192>256x192 pass -1; " +
                            "Blit 256x192>256x192 pass -1; Blit 1024x768>screen pass -1", Draws());
            var offsets = m_Device.ValuesOf(LocalContrastFilter.OffsetsInput);
            Assert.AreEqual(new Vector4(0f, 1f / 192f, 0, 0), offsets[0]);
            Assert.AreEqual(new Vector4(1f / 256f, 0f, 0, 0), offsets[1]);
            Assert.AreEqual(0.5f, m_Device.ValuesOf(LocalContrastFilter.IntensityInput).Single().x);
            Assert.AreEqual(m_Device.Draws()[3].destination, m_Device.TextureOf(LocalContrastFilter.BlurredInput));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void LocalContrastWithNoAmountStillRunsEveryPass()
        {
            Run<LocalContrastFilter>(64, 32, f =>
            {
                f.blurPassShader = f.combineShader = FakeShaders.One;
                f.sharpenAmount = 0f;
            });
            Assert.AreEqual(5, m_Device.Draws().Count);
        }

        [Test]
        public void DepthCreaseOffsetsIgnoreTheSizeAndFollowTheAspect()
        {
            Run<DepthCreaseFilter>(800, 400, f => f.smoothShader = f.depthCopyShader = f.creaseShader = FakeShaders.One);
            Assert.AreEqual("Blit 800x400>800x400 pass -1; Copy 800x400>400x200; Blit 400x200>400x200 pass -1; " +
                            "Blit 400x200>400x200 pass -1; Blit 800x400>screen pass -1", Draws());
            var offsets = m_Device.ValuesOf(DepthCreaseFilter.OffsetsInput);
            Assert.AreEqual(new Vector4(0f, 1f / 512f, 0, 0), offsets[0]);
            Assert.AreEqual(1f / 512f / 2f, offsets[1].x, 1e-9f);
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void DepthCreaseWithoutRoundsCompositesTheUnblurredHalfDepth()
        {
            Run<DepthCreaseFilter>(64, 32, f =>
            {
                f.smoothShader = f.depthCopyShader = f.creaseShader = FakeShaders.One;
                f.smoothRounds = 0;
            });
            var draws = m_Device.Draws();
            Assert.AreEqual(3, draws.Count);
            Assert.AreEqual(draws[1].destination, m_Device.TextureOf(DepthCreaseFilter.BlurredDepthInput));
            Assert.AreEqual(draws[0].destination, m_Device.TextureOf(DepthCreaseFilter.SharpDepthInput));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void WhenValidationFailsEachOfThemCopiesTheFrame()
        {
            m_Device.supportsImageEffects = false;
            Run<DownsampledBlurFilter>(64, 32, f => f.separableShader = FakeShaders.One);
            Run<LocalContrastFilter>(64, 32, f => f.blurPassShader = f.combineShader = FakeShaders.One);
            Run<DepthCreaseFilter>(64, 32, f => f.smoothShader = f.depthCopyShader = f.creaseShader = FakeShaders.One);
            Assert.AreEqual("Copy 64x32>screen; Copy 64x32>screen; Copy 64x32>screen", Draws());
        }
    }
}
