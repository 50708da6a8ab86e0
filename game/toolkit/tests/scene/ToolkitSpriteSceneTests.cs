using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // A toolkit sprite over images the engine loaded, or could not.
    [TestFixture]
    public class ToolkitSpriteSceneTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> errors = new List<string>();

        [SetUp]
        public void SetUp()
        {
            errors.Clear();
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (type == LogType.Error)
                    errors.Add(text);
            });
        }

        [TearDown]
        public void TearDown()
        {
            Application.RegisterLogCallback(null);
            made.DestroyAll(true);
        }

        [Test]
        public void ASpriteWhoseImageIsMissingOrEmptyIsHiddenAndNamedInOneError()
        {
            var collection = made.Make("icons without images").AddComponent<SpriteCollection>();
            collection.names = new[] { "music_on", "music_off", "sound_on" };
            // The engine empties an image whose data does not match its size.
            collection.textures = new[] { null, new Texture2D(0, 0), new Texture2D(2, 2) };
            GameObject holder = made.Make("icon");
            Renderer shown = holder.AddComponent<MeshRenderer>();
            shown.sharedMaterial = new Material(Shader.Find("Test/Plain"));
            var sprite = holder.AddComponent<ToolkitSprite>();

            Assert.IsTrue(sprite.SetSprite(collection, "music_on"), "the collection names it");
            Assert.IsFalse(shown.enabled, "no image, nothing drawn");
            sprite.SetSprite(collection, "music_on");
            sprite.SetSprite(collection, "music_off");
            Assert.IsFalse(shown.enabled, "an empty image, nothing drawn");
            sprite.SetSprite(collection, "music_off");
            sprite.SetSprite(collection, "sound_on");
            Assert.IsTrue(shown.enabled);
            Assert.AreSame(collection.textures[2], shown.sharedMaterial.mainTexture);

            CollectionAssert.AreEqual(new[] {
                "ToolkitSprite: icons without images has no image for the sprite music_on",
                "ToolkitSprite: icons without images has an empty image for the sprite music_off" }, errors);
        }
    }
}
