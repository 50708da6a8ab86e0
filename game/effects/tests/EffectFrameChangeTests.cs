using System;
using System.Reflection;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // Effects that the other pixel tests do not draw, each set up as a user
    // would and run over a card of hard edges: on every device whose shaders
    // they have, they stay on and change the image (an effect whose shader had
    // no program for the device would switch off and copy it).
    [TestFixture]
    public class EffectFrameChangeTests
    {
        const int Size = 16;

        RecordingFilterDevice m_Device;
        RenderTexture m_Source;
        RenderTexture m_Destination;
        Color[] m_Card;
        Texture2D m_Texture;

        [SetUp]
        public void Begin()
        {
            m_Device = new RecordingFilterDevice(true).Install();
            m_Card = new Color[Size * Size];
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x)
                    m_Card[x + y * Size] = ((x / 4 + y / 4) & 1) == 0 ? new Color(0.9f, 0.8f, 0.7f, 1f)
                                                                      : new Color(0.1f, 0.2f, 0.3f, 1f);
            m_Source = PixelHarness.MakeSource(Size, Size, m_Card);
            m_Destination = new RenderTexture(Size, Size, 0);
            // A ramp and a blend image: dark to light across.
            m_Texture = new Texture2D(Size, Size, TextureFormat.RGBA32, false);
            var pixels = new Color[Size * Size];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color(1f - (i % Size) / (float)Size, 0.5f, (i % Size) / (float)Size, 1f);
            m_Texture.SetPixels(pixels);
            m_Texture.Apply();
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(m_Source);
            Object.DestroyImmediate(m_Destination);
            Object.DestroyImmediate(m_Texture);
            Assert.AreEqual(0, m_Device.Outstanding, "temporaries given back");
            m_Device.Dispose();
        }

        void AssertChangesTheFrame<T>(Action<T> setUp) where T : MonoBehaviour
        {
            using (var rig = new FilterRig<T>())
            {
                setUp(rig.filter);
                // Every shader the effect was given has a program for this device.
                foreach (FieldInfo field in typeof(T).GetFields(BindingFlags.Public | BindingFlags.Instance))
                {
                    var shader = field.FieldType == typeof(Shader) ? (Shader)field.GetValue(rig.filter) : null;
                    if (shader != null)
                        Assert.IsTrue(shader.isSupported, typeof(T).Name + "." + field.Name);
                }
                rig.Render(m_Source, m_Destination);
                Assert.IsTrue(rig.filter.enabled, typeof(T).Name + " stays on");
            }
            Color[] got = PixelHarness.ReadBack(m_Destination);
            int changed = 0;
            for (int i = 0; i < got.Length; ++i)
                if (Mathf.Abs(got[i].r - m_Card[i].r) + Mathf.Abs(got[i].g - m_Card[i].g) +
                        Mathf.Abs(got[i].b - m_Card[i].b) > 4f / 255f)
                    ++changed;
            Assert.Greater(changed, 0, typeof(T).Name + " changed no pixel");
        }

        [Test]
        public void Whirl()
        {
            AssertChangesTheFrame<WhirlFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("singleshader/shaders/Whirl.shader");
                f.swirlAngle = 120f;
            });
        }

        [Test]
        public void TextureRamp()
        {
            AssertChangesTheFrame<TextureRampFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("singleshader/shaders/TextureRamp.shader");
                f.rampTexture = m_Texture;
            });
        }

        [Test]
        public void TextureRampOffset()
        {
            AssertChangesTheFrame<TextureRampOffsetFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("singleshader/shaders/TextureRampOffset.shader");
                f.rampTexture = m_Texture;
                f.rampShift = 0.25f;
            });
        }

        [Test]
        public void AspectOffset()
        {
            AssertChangesTheFrame<AspectOffsetFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("filterbase/shaders/AspectOffset.shader");
                f.offsetX = 0.2f;
                f.offsetY = 0.2f;
            });
        }

        [Test]
        public void TextureBlend()
        {
            AssertChangesTheFrame<TextureBlendFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("filterbase/shaders/TextureBlend.shader");
                f.blendTexture = m_Texture;
            });
        }

        [Test]
        public void LocalContrast()
        {
            AssertChangesTheFrame<LocalContrastFilter>(f =>
            {
                f.blurPassShader = EffectShaders.Load("filterbase/shaders/LocalContrastBlur.shader");
                f.combineShader = EffectShaders.Load("filterbase/shaders/LocalContrastCombine.shader");
                f.sharpenAmount = 2f;
            });
        }

        [Test]
        public void FilmGrain()
        {
            AssertChangesTheFrame<FilmGrainFilter>(f =>
            {
                f.monoNoiseShader = EffectShaders.Load("standalone/shaders/FilmGrainMono.shader");
                f.colorNoiseShader = EffectShaders.Load("standalone/shaders/FilmGrainColor.shader");
                f.grainImage = m_Texture;
                f.scratchImage = m_Texture;
                f.grainMin = f.grainMax = 0.8f;
            });
        }

        [Test]
        public void IteratedBlur()
        {
            AssertChangesTheFrame<IteratedBlurFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("composite/shaders/IteratedBlur.shader");
                f.levelX = 0f;
                f.levelY = 1f;
            });
        }

        [Test]
        public void TintedGlow()
        {
            AssertChangesTheFrame<TintedGlowFilter>(f =>
            {
                f.haloCompositeShader = EffectShaders.Load("standalone/shaders/GlowComposite.shader");
                f.haloBlurShader = EffectShaders.Load("standalone/shaders/ConeTap.shader");
                f.haloShrinkShader = EffectShaders.Load("standalone/shaders/GlowShrink.shader");
                f.haloTint = new Color(1f, 0.5f, 0.2f, 1f);
            });
        }

        [Test]
        public void MultiMaterialGlow()
        {
            AssertChangesTheFrame<MultiMaterialGlowFilter>(f =>
            {
                f.addShader = EffectShaders.Load("glow/shaders/GlowAdd.shader");
                f.blendShader = EffectShaders.Load("glow/shaders/GlowBlend.shader");
                f.brightShader = EffectShaders.Load("glow/shaders/GlowBrightWeighted.shader");
                f.flareShader = EffectShaders.Load("glow/shaders/GlowFlare.shader");
                f.maskShader = EffectShaders.Load("glow/shaders/GlowMask.shader");
                f.spreadShader = EffectShaders.Load("glow/shaders/GlowSpread.shader");
                f.streakShader = EffectShaders.Load("glow/shaders/GlowStreak.shader");
                f.glowThreshold = 0.2f;
                f.glowIntensity = 2f;
            });
        }

        [Test]
        public void SelectablePass()
        {
            AssertChangesTheFrame<SelectablePassFilter>(f =>
            {
                f.filterShader = EffectShaders.Load("filterbase/shaders/SelectablePass.shader");
                f.radius = 2f;
            });
        }
    }
}
