using System.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Effects.Tests
{
    [TestFixture]
    public class CurveGradingFilterTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<CurveGradingFilter> m_Rig;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<CurveGradingFilter>();
            CurveGradingFilter filter = m_Rig.filter;
            filter.plainGradeShader = filter.depthGradeShader = filter.keyColorShader = FakeShaders.One;
            m_Source = new RenderTexture(64, 32, 0);
        }

        [TearDown]
        public void End()
        {
            CurveGradingFilter filter = m_Rig.filter;
            foreach (Texture2D ramp in new[] { filter.channelRamps, filter.depthChannelRamps, filter.depthWeightRamp })
                if (ramp)
                    Object.DestroyImmediate(ramp);
            m_Rig.Dispose();
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
        }

        void SetCurves(AnimationCurve curve)
        {
            CurveGradingFilter filter = m_Rig.filter;
            filter.curveRed = filter.curveGreen = filter.curveBlue = curve;
            filter.curveDepthWeight = filter.curveDepthRed = filter.curveDepthGreen = filter.curveDepthBlue = curve;
        }

        [Test]
        public void AnIdentityCurveWritesEveryColumnOnceAsGreyXOver255()
        {
            SetCurves(AnimationCurve.Linear(0f, 0f, 1f, 1f));
            var marker = new Color(0.2f, 0.4f, 0.6f, 0.8f);
            m_Rig.filter.ValidateResources();
            Texture2D ramps = m_Rig.filter.channelRamps;
            for (int x = 0; x < 256; ++x)
                ramps.SetPixel(x, 3, marker);
            m_Rig.filter.RebuildRamps();
            Assert.AreEqual(256, ramps.width);
            Assert.AreEqual(4, ramps.height);
            Color[] pixels = ramps.GetPixels();
            for (int x = 0; x < 256; ++x)
            {
                for (int row = 0; row < 3; ++row)
                {
                    Color c = pixels[x + row * 256];
                    Assert.AreEqual(x / 255f, c.r, 1.5f / 255f, "column " + x + " row " + row);
                    Assert.AreEqual(c.r, c.b, 1e-6f);
                    Assert.AreEqual(1f, c.a, 1e-6f);
                }
                Assert.AreEqual(marker.g, pixels[x + 3 * 256].g, 1f / 255f, "row 3 is never written");
            }
            Color[] weights = m_Rig.filter.depthWeightRamp.GetPixels();
            Assert.AreEqual(1f, weights[255].r, 1e-6f);
            Assert.AreEqual(0f, weights[0].r, 1e-6f);
        }

        [Test]
        public void TheLoopOverTHitsEachColumnExactlyOnce()
        {
            // The same single-precision steps the rebuild takes.
            var hits = new int[256];
            int steps = 0;
            for (float t = 0f; t <= 1f; t += 0.003921569f)
            {
                ++hits[(int)Mathf.Floor(t * 255f)];
                ++steps;
            }
            Assert.AreEqual(256, steps);
            Assert.IsTrue(hits.All(h => h == 1));
        }

        [Test]
        public void CurvesOutsideTheRangeAreClamped()
        {
            SetCurves(AnimationCurve.Linear(0f, -1f, 1f, 2f));
            m_Rig.filter.RebuildRamps();
            Color[] pixels = m_Rig.filter.channelRamps.GetPixels();
            Assert.AreEqual(0f, pixels[0].r);
            Assert.AreEqual(1f, pixels[255].r);
        }

        [Test]
        public void RampsAreRebuiltOnceAfterStartAndAreHiddenAndClamped()
        {
            SetCurves(AnimationCurve.Linear(0f, 0f, 1f, 1f));
            m_Rig.filter.Start();
            m_Rig.Render(m_Source, null);
            Assert.IsFalse(m_Rig.filter.rampsDirty);
            Assert.AreEqual(4, m_Device.HideFlagsOf(m_Rig.filter.channelRamps));
            Assert.IsTrue(m_Device.Of(FilterCallKind.SetWrapMode).All(c => c.pass == 1));
            Assert.AreEqual(m_Rig.filter.channelRamps, m_Device.TextureOf(CurveGradingFilter.RampInput));
            Assert.AreEqual("Blit 64x32>screen pass -1", m_Device.Draws().Single().ToString());
            Assert.AreSame(m_Rig.filter.plainGradeMaterial, m_Device.Draws().Single().material);
        }

        [Test]
        public void DepthGradingWithGradeModeZeroAsksTheCameraAtRenderNotAtValidation()
        {
            m_Device.unsupportedFormats.Add(1);
            m_Rig.filter.gradeWithDepth = true;
            Assert.IsTrue(m_Rig.filter.ValidateResources());
            Assert.AreEqual(DepthTextureMode.None, m_Rig.camera.depthTextureMode);
            m_Rig.Render(m_Source, null);
            Assert.AreEqual(DepthTextureMode.Depth, m_Rig.camera.depthTextureMode);
            Assert.AreSame(m_Rig.filter.depthGradeMaterial, m_Device.Draws().Single().material);
            Assert.AreEqual(m_Rig.filter.depthWeightRamp, m_Device.TextureOf(CurveGradingFilter.DepthWeightRampInput));

            m_Rig.filter.gradeMode = 1;
            Assert.IsFalse(m_Rig.filter.ValidateResources(), "grade mode 1 needs depth textures");
        }

        [Test]
        public void TheKeyColourPassGoesThroughOneFullSizeTemporary()
        {
            m_Rig.filter.keyColorOn = true;
            m_Rig.filter.keyColorFrom = Color.red;
            m_Rig.Render(m_Source, null);
            Assert.AreEqual("Blit 64x32>64x32 pass -1; Blit 64x32>screen pass -1",
                            string.Join("; ", m_Device.Draws().Select(d => d.ToString()).ToArray()));
            Assert.AreEqual(new Vector4(1, 0, 0, 1), m_Device.ValuesOf(CurveGradingFilter.KeyColorInput).Single());
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void MissingCurvesLeaveTheRampsAlone()
        {
            m_Rig.filter.ValidateResources();
            Texture2D ramps = m_Rig.filter.channelRamps;
            ramps.SetPixel(7, 0, Color.red);
            m_Rig.filter.curveRed = m_Rig.filter.curveGreen = m_Rig.filter.curveBlue = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            m_Rig.filter.RebuildRamps();
            Assert.AreEqual(Color.red, ramps.GetPixels()[7], "a missing depth curve skips the rebuild");
        }
    }

    [TestFixture]
    public class VolumeLutGradingFilterTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<VolumeLutGradingFilter> m_Rig;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<VolumeLutGradingFilter>();
            m_Rig.filter.lutShader = FakeShaders.One;
            m_Source = new RenderTexture(64, 32, 0);
        }

        [TearDown]
        public void End()
        {
            m_Rig.filter.ReleaseLut();
            m_Rig.Dispose();
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
            GraphicsProbe.LogStop();
        }

        [Test]
        public void TheIdentityLookupIsASixteenCubeWithoutASourceName()
        {
            m_Rig.filter.lutSourceName = "old";
            m_Rig.filter.BuildIdentityLut();
            Texture3D lut = m_Rig.filter.volumeLut;
            Assert.AreEqual(16, lut.width);
            Assert.AreEqual(16, lut.depth);
            Assert.AreEqual("", m_Rig.filter.lutSourceName);
        }

        [TestCase(0, 0.9375f, 0.03125f)]
        [TestCase(1, 0.9375f, 0.03125f)]
        public void ScaleOffsetAndPassFollowTheLookupSizeAndColourSpace(int colorSpace, float scale, float offset)
        {
            m_Device.activeColorSpace = colorSpace;
            m_Rig.Render(m_Source, null);
            Assert.AreEqual(scale, m_Device.ValuesOf(VolumeLutGradingFilter.ScaleInput).Single().x);
            Assert.AreEqual(offset, m_Device.ValuesOf(VolumeLutGradingFilter.OffsetInput).Single().x);
            Assert.AreEqual(m_Rig.filter.volumeLut, m_Device.TextureOf(VolumeLutGradingFilter.LutInput));
            Assert.AreEqual(colorSpace, m_Device.Draws().Single().pass);
            Assert.AreEqual(1, m_Device.Of(FilterCallKind.SetWrapMode).Single().pass);
        }

        [Test]
        public void WithoutThreeDTexturesItWarnsCopiesAndStaysOn()
        {
            m_Device.supports3DTextures = false;
            GraphicsProbe.LogStart();
            m_Rig.Render(m_Source, null);
            Assert.AreEqual("Copy 64x32>screen", m_Device.Draws().Single().ToString());
            Assert.IsTrue(m_Rig.filter.enabled);
            StringAssert.Contains("switched off", GraphicsProbe.Log());
            Assert.IsNull(m_Rig.filter.volumeLut);
        }

        [TestCase(256, 16, true)]
        [TestCase(256, 15, false)]
        [TestCase(64, 8, true)]
        [TestCase(63, 8, false)]
        public void ACubeStripIsAsTallAsTheRootOfItsWidth(int width, int height, bool expected)
        {
            var strip = new Texture2D(width, height);
            try
            {
                Assert.AreEqual(expected, m_Rig.filter.HasCubeLayout(strip));
            }
            finally
            {
                Object.DestroyImmediate(strip);
            }
            Assert.IsFalse(m_Rig.filter.HasCubeLayout(null));
        }

        [Test]
        public void ARefusedStripKeepsTheLookupButForgetsItsName()
        {
            m_Rig.filter.BuildIdentityLut();
            Texture3D identity = m_Rig.filter.volumeLut;
            m_Rig.filter.lutSourceName = "earlier";
            var strip = new Texture2D(256, 15);
            strip.name = "wrong strip";
            GraphicsProbe.LogStart();
            try
            {
                m_Rig.filter.ImportStrip(strip, "wrong");
            }
            finally
            {
                Object.DestroyImmediate(strip);
            }
            StringAssert.Contains("wrong strip", GraphicsProbe.Log());
            Assert.AreSame(identity, m_Rig.filter.volumeLut);
            Assert.AreEqual("", m_Rig.filter.lutSourceName);

            m_Rig.filter.ImportStrip(null, "none");
            StringAssert.Contains("no strip", GraphicsProbe.Log());
            Assert.AreSame(identity, m_Rig.filter.volumeLut);
        }

        [Test]
        public void TheLookupSurvivesDisableAndTheMaterialDoesNot()
        {
            m_Rig.Render(m_Source, null);
            Texture3D lut = m_Rig.filter.volumeLut;
            Material material = m_Rig.filter.lutMaterial;
            m_Rig.filter.enabled = false;
            Assert.IsTrue(lut);
            Assert.IsFalse(material);
            Assert.IsNull(m_Rig.filter.lutMaterial);
            m_Rig.filter.ReleaseLut();
            Assert.IsFalse(lut);
            Assert.IsNull(m_Rig.filter.volumeLut);
        }
    }
}
