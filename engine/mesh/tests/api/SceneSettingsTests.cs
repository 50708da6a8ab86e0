using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The calls that waited for the graphics classes: lightmaps from records,
    // shader warm-up, a one-off render with a replacement shader and the
    // light shortcut.
    [TestFixture]
    public class SceneSettingsTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
            RenderTexture.active = null;
        }

        [Test]
        public void LightmapsReplaceTheListAndNullEmptiesIt()
        {
            var far = new Texture2D(2, 2);
            var near = new Texture2D(2, 2);
            var data = new LightmapData { lightmap = far, indirectLightmap = near };
            LightmapSettings.lightmaps = new LightmapData[] { data, new LightmapData() };
            Assert.AreEqual(far.GetInstanceID() + " " + near.GetInstanceID() + "\n0 0\n", GraphicsProbe.Lightmaps());

            var e = Assert.Throws<NullReferenceException>(() => LightmapSettings.lightmaps = new LightmapData[1]);
            Assert.AreEqual("(null)", e.Message);
            Assert.AreEqual(far.GetInstanceID() + " " + near.GetInstanceID() + "\n0 0\n", GraphicsProbe.Lightmaps());

            LightmapSettings.lightmaps = null;
            Assert.AreEqual("", GraphicsProbe.Lightmaps());
            Object.DestroyImmediate(far);
            Object.DestroyImmediate(near);
        }

        [Test]
        public void TheSkyboxIsTheScenesMaterialAndNothingWithoutAScene()
        {
            var sky = new Material(Shader.Find("Test/Tint"));
            RenderSettings.skybox = sky;
            Assert.IsNull(RenderSettings.skybox, "no scene settings: nothing kept");
            GraphicsProbe.UseRenderSettings(true);
            try
            {
                Assert.IsNull(RenderSettings.skybox);
                RenderSettings.skybox = sky;
                Assert.AreSame(sky, RenderSettings.skybox);
                RenderSettings.skybox = null;
                Assert.IsNull(RenderSettings.skybox);
            }
            finally
            {
                GraphicsProbe.UseRenderSettings(false);
                Object.DestroyImmediate(sky);
            }
        }

        [Test]
        public void WarmupReportsWhatItBound()
        {
            GraphicsProbe.LogStart();
            Shader.WarmupAllShaders();
            StringAssert.Contains("Shader warmup: ", GraphicsProbe.ConsoleText());
        }

        [Test]
        public void RenderWithShaderDrawsTheCameraIntoItsTarget()
        {
            var eye = new GameObject("Eye");
            Camera camera = eye.AddComponent<Camera>();
            camera.clearFlags = CameraClearFlags.SolidColor;
            var target = new RenderTexture(16, 16, 16);
            camera.targetTexture = target;
            camera.RenderWithShader(Shader.Find("Test/Tint"), "");
            camera.RenderWithShader(null, null);
            Object.DestroyImmediate(eye);
            Object.DestroyImmediate(target);
        }

        [Test]
        public void TheLightShortcutFindsTheLight()
        {
            var lamp = new GameObject("Lamp");
            Assert.IsNull(lamp.light);
            Light light = lamp.AddComponent<Light>();
            Assert.AreEqual(light, lamp.light);
            Assert.AreEqual(light, lamp.transform.light);
            Object.DestroyImmediate(lamp);
        }
    }
}
