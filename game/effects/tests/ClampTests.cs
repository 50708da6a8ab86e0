using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Effects.Tests
{
    // The settings each effect rewrites into its range on every frame, read
    // back after one frame on the recording device.
    [TestFixture]
    public class ClampTests : RecordingFixture
    {
        static TestCaseData Case<T>(string name, Action<T> set, Func<T, float> read, float expected) where T : MonoBehaviour
        {
            Func<float> run = () => read(SequenceTests.Run(1024, 768, set));
            return new TestCaseData(run, expected).SetName("StoredBackIntoRange(" + typeof(T).Name + " " + name + ")");
        }

        public static IEnumerable<TestCaseData> Clamps()
        {
            Shader s = FakeShaders.One;
            // Cone rounds have no range: 40 rounds are run and kept.
            yield return Case<ConeTapBlurFilter>("rounds 40", f => { f.coneShader = s; f.coneRounds = 40; }, f => f.coneRounds, 40);
            yield return Case<TintedGlowFilter>("rounds 50", f =>
            {
                f.haloBlurShader = f.haloCompositeShader = f.haloShrinkShader = s;
                f.haloRounds = 50;
            }, f => f.haloRounds, 30);
            Action<GlowFlareFilter> glow = f => f.blendShader = f.flareShader = f.streakShader = f.brightShader = s;
            yield return Case<GlowFlareFilter>("iterations 0", f => { glow(f); f.glowBlurIterations = 0; }, f => f.glowBlurIterations, 1);
            yield return Case<GlowFlareFilter>("iterations 25", f => { glow(f); f.glowBlurIterations = 25; }, f => f.glowBlurIterations, 10);
            Action<MultiMaterialGlowFilter> multi = f =>
                f.blendShader = f.flareShader = f.maskShader = f.spreadShader = f.addShader = f.streakShader = f.brightShader = s;
            yield return Case<MultiMaterialGlowFilter>("iterations 0", f => { multi(f); f.glowBlurIterations = 0; }, f => f.glowBlurIterations, 1);
            yield return Case<MultiMaterialGlowFilter>("iterations 40", f => { multi(f); f.glowBlurIterations = 40; }, f => f.glowBlurIterations, 40);
            Action<FilmGrainFilter> grain = f => f.monoNoiseShader = f.colorNoiseShader = s;
            yield return Case<FilmGrainFilter>("scale 0", f => { grain(f); f.grainScale = 0f; }, f => f.grainScale, 0.1f);
            yield return Case<FilmGrainFilter>("scale 100", f => { grain(f); f.grainScale = 100f; }, f => f.grainScale, 50f);
            yield return Case<FilmGrainFilter>("scratch rate 0", f => { grain(f); f.scratchRate = 0f; }, f => f.scratchRate, 1f);
            Action<NormalsOcclusionFilter> ao = f => { f.aoShader = s; f.aoReady = true; };
            yield return Case<NormalsOcclusionFilter>("divisor 0", f => { ao(f); f.aoDivisor = 0; }, f => f.aoDivisor, 1);
            yield return Case<NormalsOcclusionFilter>("divisor 10", f => { ao(f); f.aoDivisor = 10; }, f => f.aoDivisor, 6);
            yield return Case<VelocityBlurFilter>("cap 1", f => { f.smearShader = s; f.velocityCap = 1f; }, f => f.velocityCap, 2f);
            yield return Case<VelocityBlurFilter>("cap 30 tiled", f => { f.smearShader = s; f.velocityCap = 30f; }, f => f.velocityCap, 10f);
            yield return Case<ScatterFocusFilter>("focus width 3", f => { f.focusShader = s; f.focusWidth = 3f; }, f => f.focusWidth, 2f);
            yield return Case<ScatterFocusFilter>("lens opening -1", f => { f.focusShader = s; f.lensOpening = -1f; }, f => f.lensOpening, 0f);
            yield return Case<ScatterFocusFilter>("blur limit 0.05", f => { f.focusShader = s; f.blurLimit = 0.05f; }, f => f.blurLimit, 0.1f);
            yield return Case<LayeredFocusFilter>("falloff 0.05", f => { f.blurShader = f.focusShader = s; f.focusFalloff = 0.05f; },
                                                  f => f.focusFalloff, 0.1f);
            yield return Case<LightPointBlurFilter>("steps 0", f => { f.shaftShader = f.frameShader = s; f.blurSteps = 0; }, f => f.blurSteps, 1);
            yield return Case<LightPointBlurFilter>("steps 9", f => { f.shaftShader = f.frameShader = s; f.blurSteps = 9; }, f => f.blurSteps, 4);
            yield return Case<LuminanceMapFilter>("exposure 0", f => { f.mapShader = s; f.exposure = 0f; }, f => f.exposure, 0.001f);
        }

        [TestCaseSource("Clamps")]
        public void StoredBackIntoRange(Func<float> run, float expected)
        {
            Assert.AreEqual(expected, run(), 1e-6f);
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void GlowIterationsRunAsStoredAndTheMultiMaterialGlowHasNoUpperLimit()
        {
            Shader s = FakeShaders.One;
            SequenceTests.Run<MultiMaterialGlowFilter>(1024, 768, f =>
            {
                f.blendShader = f.flareShader = f.maskShader = f.spreadShader = f.addShader = f.streakShader = f.brightShader = s;
                f.glowBlurIterations = 40;
            });
            Assert.AreEqual(40, m_Device.ValuesOf(GlowFlareFilter.OffsetsInput).Count / 2);
            m_Device.Clear();
            SequenceTests.Run<GlowFlareFilter>(1024, 768, f =>
            {
                f.blendShader = f.flareShader = f.streakShader = f.brightShader = s;
                f.glowBlurIterations = 25;
            });
            Assert.AreEqual(20, m_Device.ValuesOf(GlowFlareFilter.OffsetsInput).Count);
        }
    }
}
