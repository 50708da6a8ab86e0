using System.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Effects.Tests
{
    [TestFixture]
    public class AccumulationBlurFilterTests
    {
        RecordingFilterDevice m_Device;
        FilterRig<AccumulationBlurFilter> m_Rig;
        RenderTexture m_Source;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Rig = new FilterRig<AccumulationBlurFilter>();
            m_Rig.filter.filterShader = FakeShaders.One;
            m_Source = new RenderTexture(64, 32, 0);
        }

        [TearDown]
        public void End()
        {
            m_Rig.Dispose();
            Object.DestroyImmediate(m_Source);
            m_Device.Dispose();
        }

        [TestCase(1f, 0.92f, 0.08f)]
        [TestCase(-0.5f, 0f, 1f)]
        [TestCase(0.5f, 0.5f, 0.5f)]
        public void TheTrailIsClampedAndStoredAndItsComplementSent(float trail, float stored, float sent)
        {
            m_Rig.filter.trailAmount = trail;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.AreEqual(stored, m_Rig.filter.trailAmount, 1e-6f);
            Assert.AreEqual(sent, m_Device.ValuesOf(AccumulationBlurFilter.AmountInput).Single().x, 1e-6f);
        }

        [Test]
        public void TheFirstFrameStartsTheHistoryFromTheSourceAndShowsIt()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            RenderTexture history = m_Rig.filter.historyTexture;
            Assert.AreEqual(64, history.width);
            Assert.AreEqual(13, m_Device.HideFlagsOf(history));
            Assert.AreEqual(history, m_Device.TextureOf(AccumulationBlurFilter.HistoryInput));
            var draws = m_Device.Draws();
            Assert.AreEqual("Copy 64x32>64x32; Blit 64x32>64x32 pass -1; Copy 64x32>screen",
                            string.Join("; ", draws.Select(d => d.ToString()).ToArray()));
            Assert.AreEqual(history, draws[1].destination);
        }

        [Test]
        public void AResolutionChangeRecreatesTheHistoryInTheSameFrame()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            RenderTexture old = m_Rig.filter.historyTexture;
            m_Device.Clear();
            var larger = new RenderTexture(128, 64, 0);
            try
            {
                m_Rig.filter.OnRenderImage(larger, null);
                Assert.IsFalse(old, "the old history is destroyed");
                Assert.AreEqual(128, m_Rig.filter.historyTexture.width);
                Assert.AreEqual(64, m_Rig.filter.historyTexture.height);
                Assert.AreEqual("Copy 128x64>128x64", m_Device.Draws()[0].ToString(), "restarted from the new frame");
                Assert.AreEqual(m_Rig.filter.historyTexture, m_Device.Draws()[1].destination);
            }
            finally
            {
                Object.DestroyImmediate(larger);
            }
        }

        [Test]
        public void SofteningGoesThroughAQuarterSizeTemporaryReturnedInTheFrame()
        {
            m_Rig.filter.extraSoftening = true;
            m_Rig.filter.OnRenderImage(m_Source, null);
            FilterCall quarter = m_Device.Of(FilterCallKind.GetTemporary).Single();
            Assert.AreEqual(16, quarter.destinationWidth);
            Assert.AreEqual(8, quarter.destinationHeight);
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void DisableDestroysHistoryAndMaterial()
        {
            m_Rig.filter.OnRenderImage(m_Source, null);
            RenderTexture history = m_Rig.filter.historyTexture;
            Material material = m_Rig.filter.filterMaterial;
            m_Rig.filter.enabled = false;
            Assert.IsFalse(history);
            Assert.IsFalse(material);
            m_Rig.filter.enabled = true;
            m_Rig.filter.OnRenderImage(m_Source, null);
            Assert.IsTrue(m_Rig.filter.historyTexture, "a new trail starts");
        }

        [Test]
        public void WithoutRenderTexturesStartSwitchesTheEffectOff()
        {
            m_Device.supportsRenderTextures = false;
            m_Rig.filter.Start();
            Assert.IsFalse(m_Rig.filter.enabled);
        }
    }
}
