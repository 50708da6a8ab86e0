using System;
using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // The recorded draws of each effect at its default settings on a
    // 1024 x 768 image: which passes, in which order, between which sizes.
    [TestFixture]
    public class SequenceTests : RecordingFixture
    {
        internal static string Describe(IEnumerable<FilterCall> calls)
        {
            return string.Join("; ", calls.Select(d => d.ToString()).ToArray());
        }

        // Renders one frame of T on a width x height source into the screen.
        internal static T Run<T>(int width, int height, Action<T> setUp) where T : MonoBehaviour
        {
            var source = new RenderTexture(width, height, 0);
            try
            {
                using (var rig = new FilterRig<T>())
                {
                    rig.camera.fieldOfView = 60f;
                    setUp(rig.filter);
                    rig.Render(source, null);
                    return rig.filter;
                }
            }
            finally
            {
                Object.DestroyImmediate(source);
            }
        }

        static string Repeat(string draw, int times)
        {
            return string.Join("; ", Enumerable.Repeat(draw, times).ToArray());
        }

        public static IEnumerable<TestCaseData> Effects()
        {
            Shader s = FakeShaders.One;
            yield return Case<ConeTapBlurFilter>(f => f.coneShader = s,
                "BlitMultiTap 1024x768>256x192; " + Repeat("BlitMultiTap 256x192>256x192", 3) + "; Copy 256x192>screen");
            yield return Case<TintedGlowFilter>(f => f.haloBlurShader = f.haloCompositeShader = f.haloShrinkShader = s,
                "Blit 1024x768>256x192 pass -1; " + Repeat("BlitMultiTap 256x192>256x192", 3) +
                "; Copy 1024x768>screen; Blit 256x192>screen pass -1");
            yield return Case<AdaptiveExposureFilter>(f =>
            {
                f.lumaShader = f.shrinkShader = f.blendInShader = f.outputShader = s;
                f.OnEnable();
            },
                "Blit 1024x768>1024x768 pass -1; Blit 1024x768>512x384 pass -1; Blit 512x384>256x192 pass -1; " +
                "Blit 256x192>128x96 pass -1; Blit 128x96>64x48 pass -1; Blit 64x48>32x24 pass -1; Blit 32x24>16x12 pass -1; " +
                "Blit 16x12>8x6 pass -1; Blit 8x6>4x3 pass -1; Blit 4x3>2x1 pass -1; Blit 2x1>1x1 pass -1; " +
                "Blit 1x1>1x1 pass -1; Blit 1024x768>screen pass -1");
            yield return Case<NormalsOcclusionFilter>(f => { f.aoShader = s; f.aoReady = true; },
                "Blit 0x0>512x384 pass 1; Blit 0x0>1024x768 pass 3; Blit 1024x768>1024x768 pass 3; Blit 1024x768>screen pass 4");
            yield return Case<GlowFlareFilter>(f => f.blendShader = f.flareShader = f.streakShader = f.brightShader = s,
                "Blit 1024x768>512x384 pass 2; Blit 512x384>256x192 pass 2; Blit 256x192>256x192 pass 6; " +
                "Blit 256x192>256x192 pass 1; " +
                "Blit 256x192>256x192 pass 4; Blit 256x192>256x192 pass 4; Copy 256x192>256x192; " +
                "Blit 256x192>256x192 pass 4; Blit 256x192>256x192 pass 4; Blit 256x192>256x192 pass 10; " +
                "Blit 256x192>256x192 pass 6; Copy 256x192>512x384; Blit 512x384>screen pass 1");
            yield return Case<MultiMaterialGlowFilter>(f =>
                f.blendShader = f.flareShader = f.maskShader = f.spreadShader = f.addShader = f.streakShader = f.brightShader = s,
                "Blit 1024x768>512x384 pass 2; Blit 512x384>256x192 pass 2; " + Repeat("Blit 256x192>256x192 pass -1", 5) +
                "; Blit 256x192>screen pass 1");
            yield return Case<VelocityBlurFilter>(f => f.smearShader = s,
                "Blit 1024x768>1024x768 pass 0; Blit 1024x768>128x96 pass 2; Blit 128x96>128x96 pass 3; Blit 1024x768>screen pass 4");
            yield return Case<LayeredFocusFilter>(f => f.blurShader = f.focusShader = s,
                "Blit 1024x768>1024x768 pass 3; Blit 1024x768>512x384 pass 6; " + Repeat("Blit 512x384>512x384 pass 4", 2) +
                "; Blit 512x384>256x192 pass 6; " + Repeat("Blit 256x192>256x192 pass 0", 4) +
                "; Blit 0x0>512x384 pass 3; Blit 1024x768>screen pass 0");
            yield return Case<ScatterFocusFilter>(f => f.focusShader = s,
                "Blit 1024x768>1024x768 pass 0; Blit 1024x768>512x384 pass 6; Blit 512x384>512x384 pass 17; Blit 1024x768>screen pass 18");
            yield return Case<IteratedBlurFilter>(f => f.filterShader = s,
                "Blit 1024x768>256x192 pass 1; Blit 256x192>256x192 pass 2; Blit 256x192>256x192 pass 3; Blit 1024x768>screen pass 0");
            yield return Case<PrepassCompositeFilter>(f => f.prepassShader = f.separableShader = f.compositeShader = s,
                "Blit 1024x768>1024x768 pass 0; Blit 1024x768>screen pass 1");
            yield return Case<LightPointBlurFilter>(f => f.shaftShader = f.frameShader = s,
                "Blit 1024x768>512x384 pass 2; " + Repeat("Blit 512x384>512x384 pass 1", 4) + "; Blit 1024x768>screen pass 0");
            yield return Case<LuminanceMapFilter>(f => f.mapShader = s, "Blit 1024x768>screen pass 8");
            yield return Case<LuminanceMapFilter>(f => { f.mapShader = s; f.mapMode = 6; },
                "Copy 1024x768>256x256; Blit 256x256>128x128 pass 1; Blit 128x128>64x64 pass 9; Blit 64x64>32x32 pass 9; " +
                "Blit 32x32>16x16 pass 9; Blit 16x16>8x8 pass 9; Blit 8x8>4x4 pass 9; Blit 4x4>2x2 pass 9; Blit 2x2>1x1 pass 9; " +
                "Blit 1x1>1x1 pass 3; Blit 1024x768>screen pass 10");
        }

        static int s_Cases;

        static TestCaseData Case<T>(Action<T> setUp, string draws) where T : MonoBehaviour
        {
            Action run = () => Run<T>(1024, 768, setUp);
            return new TestCaseData(run, draws).SetName("DefaultSettingsDrawThePassesInOrder(" + typeof(T).Name + ", " + (++s_Cases) + ")");
        }

        [TestCaseSource("Effects")]
        public void DefaultSettingsDrawThePassesInOrder(Action run, string draws)
        {
            run();
            Assert.AreEqual(draws, Describe(m_Device.Draws()));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void IteratedBlurSendsItsParametersAndGrowsTheStepPerPair()
        {
            Run<IteratedBlurFilter>(1024, 768, f => { f.filterShader = FakeShaders.One; f.repeatCount = 3; });
            Assert.AreEqual(new[] { 0.5f, 0.5f, 1.5f, 2.5f }, m_Device.ValuesOf(IteratedBlurFilter.ParametersInput).Select(v => v.x).ToArray());
            Assert.AreEqual(new Vector4(0.5f, 0f, 0.25f, 0.75f), m_Device.ValuesOf(IteratedBlurFilter.ParametersInput)[0]);
            Assert.IsTrue(m_Device.Of(FilterCallKind.GetTemporary).All(t => t.destinationWidth == 256 && t.destinationHeight == 192));
        }

        // resolutionMode 4 on 1024 x 768: half and defocus 512 x 384, low 256 x 192, sprites a further divisor down.
        [TestCase(1, 256, 192)]
        [TestCase(2, 128, 96)]
        public void LayeredFocusWorksAtHalfAndQuarterSizeWithSpriteTargetsBelow(int spriteDownsample, int spriteWidth, int spriteHeight)
        {
            Shader s = FakeShaders.One;
            Run<LayeredFocusFilter>(1024, 768, f =>
            {
                f.blurShader = f.focusShader = f.spriteShader = s;
                f.spritesEnabled = true;
                f.spriteDownsample = spriteDownsample;
            });
            string sprite = spriteWidth + "x" + spriteHeight;
            Assert.AreEqual("GetTemporary 512x384; GetTemporary 512x384; GetTemporary 256x192; GetTemporary " + sprite + "; GetTemporary " + sprite,
                            Describe(m_Device.Of(FilterCallKind.GetTemporary).Take(5)));
            Assert.AreEqual(0, m_Device.Outstanding);
        }
    }
}
