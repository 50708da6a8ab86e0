using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.GlobeRenderTests
{
    sealed class TestBackgroundLayer : IBackgroundLayer
    {
        public LayerImage image;
        public float blend;
        public void ShowImage(LayerImage shown) { image = shown; }
        public void SetBlend(float value) { blend = value; }
    }

    // The blender on the scene's render settings, in the graphics host.
    [TestFixture]
    public class GlobeEnvironmentTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        WorldGlobe globe;
        GlobeEnvironment environment;
        static readonly Color[] FogColors = { Color.red, Color.green, Color.blue, Color.white };

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            RenderSettings.fogMode = FogMode.ExponentialSquared;
            RenderSettings.fogColor = new Color(0.1f, 0.2f, 0.3f, 1f);
            RenderSettings.fogDensity = 0.5f;
            RenderSettings.fogStartDistance = 3f;
            RenderSettings.fogEndDistance = 7f;
            GameObject root = Make("globe");
            globe = root.AddComponent<WorldGlobe>();
            for (int i = 0; i < 4; ++i)
            {
                GlobeFace face = Make("face" + i).AddComponent<GlobeFace>();
                face.environment.fogColor = FogColors[i];
                face.environment.fogStart = 10f * i;
                globe.faces.Add(face);
            }
            environment = Make("environment").AddComponent<GlobeEnvironment>();
            environment.globe = globe;
            environment.enabled = false;
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject go in made)
                if (go != null)
                    Object.DestroyImmediate(go);
            made.Clear();
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        [Test]
        public void TheSharedTexturesBecomeTheScenesFarLightmapsInTheirOrder()
        {
            var textures = new[] { new Texture2D(2, 2), new Texture2D(4, 4) };
            try
            {
                LightmapData[] lightmaps = WorldMapScreen.LightmapsFor(textures);
                Assert.DoesNotThrow(() => WorldMapScreen.SetLightmaps(textures));
                Assert.AreEqual(2, lightmaps.Length);
                Assert.AreSame(textures[0], lightmaps[0].lightmap);
                Assert.AreSame(textures[1], lightmaps[1].lightmap);
                Assert.IsNull(lightmaps[1].indirectLightmap);
            }
            finally
            {
                LightmapSettings.lightmaps = new LightmapData[0];
                foreach (Texture2D texture in textures)
                    Object.DestroyImmediate(texture);
            }
        }

        // Front face 1 at an angle, one blend step.
        void BlendAt(float angle)
        {
            globe.currentFace = 1;
            globe.angle = angle;
            environment.lastAngle = angle;
            environment.Update();
        }

        static void AssertColor(Color expected, Color actual)
        {
            Assert.AreEqual(expected.r, actual.r, 1e-4f);
            Assert.AreEqual(expected.g, actual.g, 1e-4f);
            Assert.AreEqual(expected.b, actual.b, 1e-4f);
        }

        [TestCase(45f, 0f)]
        [TestCase(67.5f, 0f)]
        [TestCase(78.75f, 0.25f)]
        [TestCase(90f, 0.5f)]
        [TestCase(0f, 0.5f)]
        public void TheWeightIsZeroNearACentreAndHalfAtABoundary(float angle, float weight)
        {
            Assert.AreEqual(weight, environment.BlendWeight(angle), 1e-4f);
        }

        [Test]
        public void AtAFaceCentreTheSceneShowsTheFrontPresetAndAtABoundaryHalfAndHalf()
        {
            environment.Start();
            globe.faces[1].environment.fogMode = (int)FogMode.Exponential;
            BlendAt(135f);
            AssertColor(Color.green, environment.lastApplied.fogColor);
            Assert.AreEqual(10f, environment.lastApplied.fogStart, 1e-4f);
            Assert.AreEqual((int)FogMode.Exponential, environment.lastApplied.fogMode);

            BlendAt(180f);
            AssertColor(Color.Lerp(Color.green, Color.red, 0.5f), environment.lastApplied.fogColor);
            Assert.AreEqual(5f, environment.lastApplied.fogStart, 1e-4f);
            BlendAt(168.75f);
            Assert.AreEqual(12.5f, environment.lastApplied.fogStart, 1e-4f, "past the centre the next face mixes in");
            Assert.AreEqual((int)FogMode.Exponential, environment.lastApplied.fogMode, "the mode is the front's");
        }

        [Test]
        public void BelowTheFirstCentreTheNeighbourIsTheFrontItself()
        {
            environment.Start();
            globe.currentFace = 1;
            Assert.AreSame(globe.faces[1], environment.Neighbour(10f));
            Assert.AreSame(globe.faces[2], environment.Neighbour(150f));
            Assert.AreSame(globe.faces[0], environment.Neighbour(100f));
        }

        [Test]
        public void ThreeFacesLeaveTheSceneUntouched()
        {
            environment.Start();
            Object.DestroyImmediate(globe.faces[3].gameObject);
            globe.faces.RemoveAt(3);
            BlendAt(180f);
            Assert.IsNull(environment.lastApplied);
        }

        [Test]
        public void DestroyingTheBlenderWritesBackTheCapturedSettings()
        {
            environment.Start();
            environment.snapshot.fogMode = (int)FogMode.ExponentialSquared;
            environment.snapshot.fogStart = 3f;
            BlendAt(180f);
            Assert.AreEqual((int)FogMode.Linear, environment.lastApplied.fogMode);
            EnvironmentPreset captured = environment.snapshot;
            Object.DestroyImmediate(environment.gameObject);
            Assert.AreSame(captured, environment.lastApplied);
            Assert.AreEqual((int)FogMode.ExponentialSquared, environment.lastApplied.fogMode);
        }

        [Test]
        public void LayersShowBothFacesWithComplementaryBlends()
        {
            var layers = new TestBackgroundLayer[4];
            for (int i = 0; i < 4; ++i)
                layers[i] = new TestBackgroundLayer();
            environment.layer0 = layers[0];
            environment.layer1 = layers[1];
            environment.layer2 = layers[2];
            environment.layer3 = layers[3];
            var front = new LayerImage();
            var neighbour = new LayerImage();
            globe.faces[1].environment.imageA = front;
            globe.faces[2].environment.imageA = neighbour;
            environment.Start();
            BlendAt(168.75f);
            Assert.AreSame(neighbour, layers[0].image);
            Assert.AreSame(front, layers[2].image);
            Assert.AreEqual(0.25f, layers[0].blend, 1e-4f);
            Assert.AreEqual(0.75f, layers[2].blend, 1e-4f);
        }
    }

}
