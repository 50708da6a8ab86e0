using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // A toolkit sprite as its seam says: it shows an image by name.
    public sealed class TestSprite : MonoBehaviour, ISpriteImage
    {
        public string shown;

        public void SetSprite(string name)
        {
            shown = name;
        }
    }

    // A toolkit sprite built from one texture.
    public sealed class TestTextureSprite : MonoBehaviour, ITextureSprite
    {
        public int builds;

        public Texture SpriteTexture { get; set; }

        public void Build()
        {
            ++builds;
        }
    }

    [TestFixture]
    public class SpriteAndPlatformTextTests
    {
        readonly TestObjects made = new TestObjects();

        [TearDown]
        public void TearDown()
        {
            SceneProbe.LogStop();
            made.DestroyAll(true);
        }

        GameObject Drawn(string name)
        {
            GameObject o = made.Make(name);
            o.AddComponent<MeshFilter>();
            o.AddComponent<MeshRenderer>().sharedMaterial = new Material(Shader.Find("Test/Plain"));
            return o;
        }

        [Test]
        public void SpritesStartOffAndSwitchShaderWithTheirImage()
        {
            GameObject o = Drawn("flag");
            TestSprite sprite = o.AddComponent<TestSprite>();
            Renderer renderer = o.GetComponent<Renderer>();
            Material original = renderer.sharedMaterial;
            o.AddComponent<SpriteShaderInit>();
            Assert.AreEqual(LocalizedSprite.GetShaderOff(), renderer.material.shader);
            Assert.IsNotNull(LocalizedSprite.GetShaderOff());

            LocalizedSprite.SetSpriteAndShader(sprite, "flag_de", true);
            Assert.AreEqual("flag_de", sprite.shown);
            Assert.AreEqual(LocalizedSprite.GetShaderOn(), renderer.material.shader);
            Assert.AreEqual("Test/Plain", original.shader.name, "the shared material is not touched");
        }

        [Test]
        public void ASpriteCollectionIsLoadedFromTheResourcesOrReportedMissing()
        {
            GameObject o = Drawn("collection");
            TestTextureSprite sprite = o.AddComponent<TestTextureSprite>();
            var texture = new Texture2D(2, 2);
            SceneProbe.ResourcesAdd("sprites/collection_de", texture);

            SceneProbe.LogStart();
            LocalizedSprite.LoadSpriteCollection(sprite, "sprites/collection_xx", true);
            StringAssert.Contains(LocalizedSprite.MissingTexturePrefix + "sprites/collection_xx", SceneProbe.LogText());
            Assert.AreEqual(0, sprite.builds);

            LocalizedSprite.LoadSpriteCollection(sprite, "sprites/collection_de", true);
            Assert.AreSame(texture, sprite.SpriteTexture);
            Assert.AreEqual(1, sprite.builds);
            Assert.AreEqual(LocalizedSprite.GetShaderOn(), o.GetComponent<Renderer>().sharedMaterial.shader);
        }

        [Test]
        public void ThePlatformWritesTextFontAndScaleIntoATextMesh()
        {
            Font sans = SceneProbe.MakeDynamicFont("DejaVuSans.ttf", "DejaVu Sans", 24);
            Font serif = SceneProbe.MakeDynamicFont("DejaVuSerif.ttf", "DejaVu Serif", 24);
            if (sans == null || serif == null)
                Assert.Fail("the DejaVu fonts are not installed");
            GameObject platformObject = made.Make("localization");
            platformObject.SetActive(false);
            LocalizationPlatform platform = platformObject.AddComponent<LocalizationPlatform>();
            platform.defaultFonts = new Object[] { serif };
            platform.textScales = new[] { 2f };
            platformObject.SetActive(true);
            var table = new Dictionary<string, LocalizationPlatform.LanguageValues>();
            table["title"] = new LocalizationPlatform.LanguageValues { text = "Titel", fontName = "DejaVu Serif" };
            platform.languageTables = new[] { table };
            platform.languageCodes.Add("de");

            GameObject titleObject = Drawn("title");
            TextMesh title = titleObject.AddComponent<TextMesh>();
            title.font = sans;
            title.text = "Title";
            LocalizationPlatform.ApplyToTextByName(title);
            Assert.AreEqual("Titel", title.text);
            Assert.AreSame(serif, title.font);
            Assert.AreEqual(Vector3.one * 2f, titleObject.transform.localScale);

            GameObject otherObject = Drawn("other");
            TextMesh other = otherObject.AddComponent<TextMesh>();
            other.font = sans;
            LocalizationPlatform.ApplyToText(other, "no such key");
            Assert.AreEqual("no such key", other.text, "the key is the default text");
            Assert.AreSame(serif, other.font, "the language's default font");
        }
    }
}
