using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The components that need a renderer's material or the resources.
    [TestFixture]
    public class MenuComponentSceneTests
    {
        readonly TestObjects made = new TestObjects();
        bool paused;

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            paused = false;
            SceneRaceLink.SessionExists = () => true;
            SceneRaceLink.Paused = () => paused;
        }

        [TearDown]
        public void End()
        {
            SceneRaceLink.Reset();
            made.DestroyAll(true);
        }

        ScrollingTextureLayer Layer(out Renderer renderer)
        {
            GameObject o = made.Make("layer");
            o.AddComponent<MeshFilter>();
            renderer = o.AddComponent<MeshRenderer>();
            renderer.sharedMaterial = new Material(Shader.Find("Test/Plain"));
            return o.AddComponent<ScrollingTextureLayer>();
        }

        static TextureLayerSettings Settings(Texture texture, bool enabled)
        {
            return new TextureLayerSettings { texture = texture, enabled = enabled, alpha = 0.5f, scrolling = true, scrollSpeed = new Vector2(1f, 0f) };
        }

        [TestCase(2f, 0.5f)]
        [TestCase(-1f, 0f)]
        [TestCase(0.5f, 0.25f)]
        public void TheAlphaIsClampedAndScaledByTheBase(float alpha, float expected)
        {
            Renderer renderer;
            ScrollingTextureLayer layer = Layer(out renderer);
            layer.Apply(Settings(new Texture2D(2, 2), true));
            layer.SetAlpha(alpha);
            Assert.AreEqual(expected, layer.currentAlpha, 1e-5f);
            Assert.AreEqual(expected, renderer.material.color.a, 1e-5f);
        }

        [Test]
        public void ADisabledSettingClearsTheTextureAndALaterOneSwitchesBackOn()
        {
            Renderer renderer;
            ScrollingTextureLayer layer = Layer(out renderer);
            layer.Apply(Settings(new Texture2D(2, 2), true));
            layer.Apply(Settings(null, false));
            Assert.IsFalse(renderer.enabled);
            Assert.IsNull(renderer.material.mainTexture);
            Assert.IsTrue(layer.scrolling, "nothing else changes");
            Texture2D texture = new Texture2D(2, 2);
            layer.Apply(Settings(texture, true));
            Assert.IsTrue(renderer.enabled);
            Assert.AreSame(texture, renderer.material.mainTexture);
        }

        [Test]
        public void WithoutATextureTheAlphaSwitchesTheRendererOff()
        {
            Renderer renderer;
            ScrollingTextureLayer layer = Layer(out renderer);
            layer.SetAlpha(1f);
            Assert.IsFalse(renderer.enabled);
        }

        [Test]
        public void TheOffsetKeepsGrowingWhilePausedAndIsAppliedAfter()
        {
            Renderer renderer;
            ScrollingTextureLayer layer = Layer(out renderer);
            layer.Apply(Settings(new Texture2D(2, 2), true));
            SceneProbe.LoopRunFrames(1, 0.5f);
            Material material = renderer.material;
            float first = SceneProbe.MaterialTextureTransform(material, "_MainTex").x;
            Assert.AreEqual(layer.scrollOffset.x, first, 1e-5f);
            paused = true;
            SceneProbe.LoopRunFrames(2, 0.5f);
            Assert.AreEqual(first, SceneProbe.MaterialTextureTransform(material, "_MainTex").x, 1e-5f, "held while paused");
            Assert.Greater(layer.scrollOffset.x, first, "still counting");
            paused = false;
            SceneProbe.LoopRunFrames(1, 0.5f);
            Assert.AreEqual(layer.scrollOffset.x, SceneProbe.MaterialTextureTransform(material, "_MainTex").x, 1e-5f);
        }

        [Test]
        public void AFacesImageIsShownWithItsSettingsAndFadedByTheBlend()
        {
            Renderer renderer;
            ScrollingTextureLayer layer = Layer(out renderer);
            Texture2D texture = new Texture2D(2, 2);
            var image = new LayerImage { texture = texture, visible = true, alpha = 0.5f, settingA = 1f, settingB = 0.25f, settingC = -0.5f };
            IBackgroundLayer shown = layer;
            shown.ShowImage(image);
            shown.SetBlend(0.5f);
            Assert.AreSame(texture, renderer.material.mainTexture);
            Assert.IsTrue(layer.scrolling);
            Assert.AreEqual(new Vector2(0.25f, -0.5f), layer.scrollSpeed);
            Assert.AreEqual(0.25f, renderer.material.color.a, 1e-5f);
            shown.ShowImage(new LayerImage { texture = texture });
            Assert.IsFalse(renderer.enabled, "an image that is not visible switches the layer off");
            shown.ShowImage(null);
            Assert.IsFalse(renderer.enabled);
            Assert.IsNull(renderer.material.mainTexture);
        }

        // The globe's environment cross-fades the texture layers the scene
        // gives it: the neighbour's image on the far pair, the front's on the near.
        [Test]
        public void TheGlobesEnvironmentCrossFadesTheTextureLayersOfTheScene()
        {
            WorldGlobe globe = made.Make("globe").AddComponent<WorldGlobe>();
            var images = new Texture2D[4];
            for (int i = 0; i < 4; ++i)
            {
                GlobeFace face = made.Make("face" + i).AddComponent<GlobeFace>();
                images[i] = new Texture2D(2, 2);
                face.environment.imageA = new LayerImage { texture = images[i], visible = true };
                globe.faces.Add(face);
            }
            GlobeEnvironment environment = made.Make("environment").AddComponent<GlobeEnvironment>();
            environment.enabled = false;
            environment.globe = globe;
            var renderers = new Renderer[4];
            environment.textureLayers = new ScrollingTextureLayer[4];
            for (int i = 0; i < 4; ++i)
                environment.textureLayers[i] = Layer(out renderers[i]);
            environment.Start();
            globe.currentFace = 1;
            globe.angle = 168.75f;
            environment.lastAngle = globe.angle;
            environment.Update();
            Assert.AreSame(images[2], renderers[0].material.mainTexture);
            Assert.AreEqual(0.25f, renderers[0].material.color.a, 1e-4f);
            Assert.AreSame(images[1], renderers[2].material.mainTexture);
            Assert.AreEqual(0.75f, renderers[2].material.color.a, 1e-4f);
            Assert.IsFalse(renderers[1].enabled, "the faces bring no second image");
            Assert.IsFalse(renderers[3].enabled);
        }

        [Test]
        public void TheWalletPanelSitsThreeUnitsBelowTheSpawnerWithItsOptions()
        {
            GameObject prefab = made.Make("wallet prefab");
            prefab.AddComponent<WalletPanel>();
            SceneProbe.ResourcesAdd(WalletPanelSpawner.PrefabPath, prefab);
            GameObject spawnerObject = made.Make("spawner");
            spawnerObject.transform.position = new Vector3(4f, 10f, 0f);
            spawnerObject.AddComponent<WalletPanelSpawner>();
            SceneProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(1, spawnerObject.transform.childCount);
            Transform panelTransform = spawnerObject.transform.GetChild(0);
            Assert.AreEqual(new Vector3(0f, -3f, 0f), panelTransform.localPosition);
            CollectionAssert.AreEqual(new[] { false, false, false, false, false, false, true },
                                      panelTransform.GetComponent<WalletPanel>().options);
            Object.DestroyImmediate(panelTransform.gameObject);
        }
    }
}
