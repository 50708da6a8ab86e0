using System;
using System.Diagnostics;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // The frame cost of the heaviest effects at 1024 x 768 on this device,
    // printed in milliseconds per frame. A report, not a limit: nothing here
    // fails on time.
    [TestFixture]
    public class FrameCostReport
    {
        const int Width = 1024;
        const int Height = 768;
        const int Frames = 10;

        static double MillisecondsPerFrame<T>(Action<T> setUp) where T : MonoBehaviour
        {
            using (var device = new RecordingFilterDevice(true).Install())
            using (var rig = new FilterRig<T>())
            {
                var source = new RenderTexture(Width, Height, 0);
                var destination = new RenderTexture(Width, Height, 0);
                try
                {
                    setUp(rig.filter);
                    rig.Render(source, destination);
                    PixelHarness.ReadBack(destination);
                    var clock = Stopwatch.StartNew();
                    for (int frame = 0; frame < Frames; ++frame)
                    {
                        device.Clear();
                        rig.Render(source, destination);
                    }
                    // Reading back waits for the device to finish the frames.
                    PixelHarness.ReadBack(destination);
                    Assert.AreEqual(0, device.Outstanding);
                    return clock.Elapsed.TotalMilliseconds / Frames;
                }
                finally
                {
                    Object.DestroyImmediate(source);
                    Object.DestroyImmediate(destination);
                }
            }
        }

        [Test]
        public void LayeredFocusAndGlowFrameCost()
        {
            double focus = MillisecondsPerFrame<LayeredFocusFilter>(f =>
            {
                f.focusShader = EffectShaders.Load("focus/shaders/LayeredFocus.shader");
                f.blurShader = EffectShaders.Load("focus/shaders/LayeredFocusBlur.shader");
            });
            double glow = MillisecondsPerFrame<GlowFlareFilter>(f =>
            {
                f.blendShader = EffectShaders.Load("glow/shaders/GlowBlend.shader");
                f.flareShader = EffectShaders.Load("glow/shaders/GlowFlare.shader");
                f.streakShader = EffectShaders.Load("glow/shaders/GlowStreak.shader");
                f.brightShader = EffectShaders.Load("glow/shaders/GlowBright.shader");
            });
            Console.WriteLine("frame cost at " + Width + "x" + Height + ": layered focus " + focus.ToString("0.00") +
                              " ms, glow and flare " + glow.ToString("0.00") + " ms");
            Assert.Greater(focus, 0.0);
            Assert.Greater(glow, 0.0);
        }
    }
}
