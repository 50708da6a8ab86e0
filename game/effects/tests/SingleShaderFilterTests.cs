using System.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Effects.Tests
{
    [TestFixture]
    public class SingleShaderFilterTests
    {
        RecordingFilterDevice m_Device;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Source = new RenderTexture(64, 32, 0);
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
        }

        [Test]
        public void AMissingShaderSwitchesTheEffectOffAtStartWithoutAMaterial()
        {
            using (var rig = new FilterRig<PlainShaderFilter>())
            {
                rig.filter.Start();
                Assert.IsFalse(rig.filter.enabled);
                Assert.IsNull(rig.filter.filterMaterial);
                Assert.AreEqual(0, m_Device.Of(FilterCallKind.CreateMaterial).Count());
            }
        }

        [TestCase(false, true, false)]
        [TestCase(true, false, false)]
        [TestCase(true, true, true)]
        public void StartKeepsTheEffectOnlyWithImageEffectsAndASupportedShader(bool imageEffects, bool shaderSupported,
                                                                               bool expected)
        {
            m_Device.supportsImageEffects = imageEffects;
            if (!shaderSupported)
                m_Device.unsupportedShaders.Add(FakeShaders.One);
            using (var rig = new FilterRig<PlainShaderFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.Start();
                Assert.AreEqual(expected, rig.filter.enabled);
            }
        }

        [Test]
        public void TheMaterialIsMadeInTheFirstFrameAndAfreshAfterDisableAndEnable()
        {
            using (var rig = new FilterRig<PlainShaderFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.Start();
                Assert.IsNull(rig.filter.filterMaterial, "not made in Start");
                rig.filter.OnRenderImage(m_Source, null);
                Material first = rig.filter.filterMaterial;
                Assert.AreEqual(13, m_Device.HideFlagsOf(first));
                FilterCall blit = m_Device.Draws().Single();
                Assert.AreEqual(-1, blit.pass);
                Assert.AreSame(first, blit.material);
                Assert.IsTrue(blit.destinationIsScreen);

                rig.filter.enabled = false;
                Assert.IsFalse(first, "destroyed on disable");
                rig.filter.enabled = true;
                rig.filter.OnRenderImage(m_Source, null);
                Material second = rig.filter.filterMaterial;
                Assert.IsTrue(second);
                Assert.AreNotSame(first, second);
                Assert.AreEqual(13, m_Device.HideFlagsOf(second));
            }
        }

        [Test]
        public void RampFiltersHandTheirRampAndShiftBeforeBlittingAllPasses()
        {
            var ramp = new Texture2D(4, 1);
            try
            {
                using (var rig = new FilterRig<TextureRampOffsetFilter>())
                {
                    rig.filter.filterShader = FakeShaders.One;
                    rig.filter.rampTexture = ramp;
                    rig.filter.rampShift = 0.25f;
                    rig.filter.OnRenderImage(m_Source, null);
                    Assert.AreEqual(ramp, m_Device.TextureOf(TextureRampFilter.RampTextureInput));
                    Assert.AreEqual(0.25f, m_Device.ValuesOf(TextureRampOffsetFilter.RampShiftInput).Single().x);
                    Assert.AreEqual(FilterCallKind.Blit, m_Device.calls.Last().kind);
                    Assert.AreEqual(-1, m_Device.calls.Last().pass);
                }
            }
            finally
            {
                Object.DestroyImmediate(ramp);
            }
        }

        [Test]
        public void SwirlSendsRadiansAndBuildsItsMatrixFromDegrees()
        {
            using (var rig = new FilterRig<SwirlFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.OnRenderImage(m_Source, null);
                Assert.AreEqual(0.8727f, m_Device.ValuesOf(SwirlBlitHelper.AngleInput).Single().x, 1e-4f);
                Assert.AreEqual(new Vector4(0.5f, 0.5f, 0.3f, 0.3f), m_Device.ValuesOf(SwirlBlitHelper.CenterRadiusInput).Single());
                Matrix4x4 rotation = m_Device.Of(FilterCallKind.SetMatrix).Single().matrixValue;
                Assert.AreEqual(Mathf.Cos(50f * Mathf.Deg2Rad), rotation[0, 0], 1e-5f);
                Assert.AreEqual(Mathf.Sin(50f * Mathf.Deg2Rad), rotation[1, 0], 1e-5f);
            }
        }

        [Test]
        public void SwirlOnAnUpsideDownSourceMirrorsTheCentreAndTheAngle()
        {
            m_Device.flippedTextures.Add(m_Source);
            using (var rig = new FilterRig<WhirlFilter>())
            {
                rig.filter.filterShader = FakeShaders.One;
                rig.filter.swirlCenter = new Vector2(0.25f, 0.2f);
                rig.filter.OnRenderImage(m_Source, null);
                Assert.AreEqual(-0.8727f, m_Device.ValuesOf(SwirlBlitHelper.AngleInput).Single().x, 1e-4f);
                Assert.AreEqual(new Vector4(0.25f, 0.8f, 0.4f, 0.4f), m_Device.ValuesOf(SwirlBlitHelper.CenterRadiusInput).Single());
                Matrix4x4 rotation = m_Device.Of(FilterCallKind.SetMatrix).Single().matrixValue;
                Assert.AreEqual(-Mathf.Sin(50f * Mathf.Deg2Rad), rotation[1, 0], 1e-5f);
                Assert.AreEqual(0.2f, rig.filter.swirlCenter.y, "the field stays");
            }
        }
    }
}
