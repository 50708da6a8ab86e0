using System;
using System.Linq;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // Every temporary an effect takes in OnRenderImage goes back to the pool in
    // the same call, frame after frame, in each effect's heaviest setting.
    [TestFixture]
    public class TemporaryBalanceTests
    {
        const int Frames = 100;

        static void Balance<T>(Action<T> setUp) where T : MonoBehaviour
        {
            using (var device = new RecordingFilterDevice().Install())
            using (var rig = new FilterRig<T>())
            {
                var source = new RenderTexture(320, 240, 0);
                var destination = new RenderTexture(320, 240, 0);
                var noise = new Texture2D(8, 8);
                try
                {
                    setUp(rig.filter);
                    var tiled = rig.filter as TiledNoiseFilter;
                    if (tiled != null)
                        tiled.noiseTexture = noise;
                    for (int frame = 0; frame < Frames; ++frame)
                    {
                        int taken = device.Of(FilterCallKind.GetTemporary).Count();
                        rig.Render(source, frame % 2 == 0 ? destination : null);
                        Assert.AreEqual(0, device.Outstanding, typeof(T).Name + " frame " + frame);
                        Assert.IsTrue(rig.filter.enabled, typeof(T).Name + " stays on");
                        if (frame == 0)
                            Assert.AreEqual(device.Of(FilterCallKind.GetTemporary).Count() - taken,
                                            device.Of(FilterCallKind.ReleaseTemporary).Count());
                    }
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
        public void EveryEffectReturnsItsTemporariesInTheFrame()
        {
            Shader shader = FakeShaders.One;
            Balance<AccumulationBlurFilter>(f => { f.filterShader = shader; f.extraSoftening = true; });
            Balance<DepthOcclusionFilter>(f => { f.occlusionShader = shader; f.downsampleShift = 1; f.blurRounds = 3; });
            Balance<ShaderModeFilter>(f => { f.variantShader5 = f.variantShader6 = shader; f.activeMode = 6; });
            Balance<DownsampledBlurFilter>(f => { f.separableShader = shader; f.blurPassRounds = 4; });
            Balance<CurveGradingFilter>(f =>
            {
                f.plainGradeShader = f.depthGradeShader = f.keyColorShader = shader;
                f.keyColorOn = true;
            });
            Balance<VolumeLutGradingFilter>(f => f.lutShader = shader);
            Balance<LocalContrastFilter>(f => f.blurPassShader = f.combineShader = shader);
            Balance<DepthCreaseFilter>(f => { f.smoothShader = f.depthCopyShader = f.creaseShader = shader; f.smoothRounds = 3; });
            Balance<DepthNormalsPassFilter>(f => f.filterShader = shader);
            Balance<AspectOffsetFilter>(f => f.filterShader = shader);
            Balance<TextureBlendFilter>(f => f.filterShader = shader);
            Balance<SelectablePassFilter>(f => { f.filterShader = shader; f.downsampleShift = 2; });
            Balance<TiledNoiseFilter>(f => { f.plainShader = shader; f.coarseness = 0.5f; });
        }

        [Test]
        public void EverySecondFamilyEffectReturnsItsTemporariesInTheFrame()
        {
            Shader shader = FakeShaders.One;
            Balance<ConeTapBlurFilter>(f => { f.coneShader = shader; f.coneRounds = 5; });
            Balance<TintedGlowFilter>(f => f.haloBlurShader = f.haloCompositeShader = f.haloShrinkShader = shader);
            Balance<AdaptiveExposureFilter>(f =>
            {
                f.lumaShader = f.shrinkShader = f.blendInShader = f.outputShader = shader;
                f.OnEnable();
            });
            Balance<NormalsOcclusionFilter>(f => { f.aoShader = shader; f.aoReady = true; f.aoBlurWidth = 4; });
            Balance<GlowFlareFilter>(f =>
            {
                f.blendShader = f.flareShader = f.streakShader = f.brightShader = shader;
                f.flareIntensity = 1f;
                f.flareMode = 2;
            });
            Balance<GlowFlareFilter>(f =>
            {
                f.blendShader = f.flareShader = f.streakShader = f.brightShader = shader;
                f.flareIntensity = 1f;
                f.flareMode = 0;
                f.detailLevel = 0;
            });
            Balance<MultiMaterialGlowFilter>(f =>
            {
                f.blendShader = f.flareShader = f.maskShader = f.spreadShader = f.addShader = f.streakShader = f.brightShader = shader;
                f.flaresEnabled = true;
                f.flareMode = 2;
            });
            Balance<VelocityBlurFilter>(f => { f.smearShader = shader; f.smearMode = 4; f.velocityBufferDivisor = 3; });
            Balance<LayeredFocusFilter>(f =>
            {
                f.blurShader = f.focusShader = f.spriteShader = shader;
                f.layerMode = 2;
                f.spritesEnabled = true;
                f.spriteLayers = 3;
                f.layerBlurLevel = 3;
            });
            Balance<ScatterFocusFilter>(f => { f.focusShader = shader; f.includeNear = true; });
            Balance<IteratedBlurFilter>(f => { f.filterShader = shader; f.repeatCount = 3; });
            Balance<PrepassCompositeFilter>(f => { f.prepassShader = f.separableShader = f.compositeShader = shader; f.prepassBlur = -0.5f; });
            Balance<LightPointBlurFilter>(f => { f.shaftShader = f.frameShader = shader; f.depthAware = false; f.blurSteps = 4; });
            Balance<LuminanceMapFilter>(f => { f.mapShader = shader; f.mapMode = 6; });
        }
    }
}
