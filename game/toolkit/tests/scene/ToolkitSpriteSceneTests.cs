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

        // A quad of the object's size whose corners span the whole image.
        static Mesh Quad()
        {
            var quad = new Mesh();
            quad.vertices = new[] { new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, -0.5f, 0f),
                                    new Vector3(0.5f, 0.5f, 0f), new Vector3(-0.5f, 0.5f, 0f) };
            quad.uv = new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
            quad.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return quad;
        }

        // Vertex colours may be kept as bytes.
        static void AssertCorners(Color expected, Mesh quad)
        {
            Color[] corners = quad.colors;
            Assert.AreEqual(4, corners.Length);
            foreach (Color corner in corners)
            {
                Assert.AreEqual(expected.r, corner.r, 1f / 255f);
                Assert.AreEqual(expected.g, corner.g, 1f / 255f);
                Assert.AreEqual(expected.b, corner.b, 1f / 255f);
                Assert.AreEqual(expected.a, corner.a, 1f / 255f);
            }
        }

        ToolkitSprite SpriteOnSheet(string name, Mesh quad, Material sheetMaterial)
        {
            GameObject holder = made.Make(name);
            holder.AddComponent<MeshFilter>().sharedMesh = quad;
            holder.AddComponent<MeshRenderer>().sharedMaterial = sheetMaterial;
            return holder.AddComponent<ToolkitSprite>();
        }

        [Test]
        public void SpritesOnASheetShareItsMaterialAndCarryTheirPlaceAndColourInTheirOwnQuads()
        {
            var collection = made.Make("hud").AddComponent<SpriteCollection>();
            collection.names = new[] { "panel", "bar", "lost" };
            collection.textures = new[] { new Texture2D(2, 2), new Texture2D(2, 2), new Texture2D(2, 2) };
            collection.sheet = new Texture2D(8, 4);
            // "lost" has no place on the sheet.
            collection.sheetPlaces = new[] { 0.125f, 0.25f, 0.5f, 0.5f, 0.625f, 0f, 0.25f, 0.75f };
            var sheetMaterial = new Material(Shader.Find("Test/Plain"));
            sheetMaterial.mainTexture = collection.sheet;
            sheetMaterial.color = Color.white;
            Mesh quad = Quad();
            ToolkitSprite backing = SpriteOnSheet("backing", quad, sheetMaterial);
            ToolkitSprite fill = SpriteOnSheet("fill", quad, sheetMaterial);

            Assert.IsTrue(backing.SetSprite(collection, "panel"));
            backing.Color = new Color(0.1f, 0.2f, 0.3f, 0.6f);
            Assert.IsTrue(fill.SetSprite(collection, "bar"));
            fill.Color = new Color(1f, 0.5f, 0f, 1f);

            Mesh backingQuad = backing.GetComponent<MeshFilter>().sharedMesh;
            Mesh fillQuad = fill.GetComponent<MeshFilter>().sharedMesh;
            Assert.AreNotSame(quad, backingQuad, "each sprite draws a quad of its own");
            Assert.AreNotSame(backingQuad, fillQuad);
            Assert.AreSame(sheetMaterial, backing.GetComponent<Renderer>().sharedMaterial);
            Assert.AreSame(collection.sheet, sheetMaterial.mainTexture, "the shared material keeps the sheet");
            Assert.AreEqual(Color.white, sheetMaterial.color, "and its own colour");
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 0, 2, 3 }, backingQuad.triangles);
            CollectionAssert.AreEqual(quad.vertices, backingQuad.vertices);
            CollectionAssert.AreEqual(new[] { new Vector2(0.125f, 0.25f), new Vector2(0.625f, 0.25f),
                                              new Vector2(0.625f, 0.75f), new Vector2(0.125f, 0.75f) }, backingQuad.uv);
            CollectionAssert.AreEqual(new[] { new Vector2(0.625f, 0f), new Vector2(0.875f, 0f),
                                              new Vector2(0.875f, 0.75f), new Vector2(0.625f, 0.75f) }, fillQuad.uv);
            AssertCorners(new Color(0.1f, 0.2f, 0.3f, 0.6f), backingQuad);
            AssertCorners(new Color(1f, 0.5f, 0f, 1f), fillQuad);
            CollectionAssert.AreEqual(new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f),
                                              new Vector2(0f, 1f) }, quad.uv, "the shared quad is left alone");

            // An image without a place is hidden and named once; a known one shows again.
            Assert.IsTrue(fill.SetSprite(collection, "lost"));
            Assert.IsFalse(fill.GetComponent<Renderer>().enabled);
            fill.SetSprite(collection, "lost");
            fill.SetSprite(ToolkitSprite.NoSprite);
            Assert.IsFalse(fill.GetComponent<Renderer>().enabled);
            fill.SetSprite(collection, "panel");
            Assert.IsTrue(fill.GetComponent<Renderer>().enabled);
            Assert.AreEqual(new Vector2(0.125f, 0.25f), fillQuad.uv[0]);
            CollectionAssert.AreEqual(new[] { "ToolkitSprite: hud has no image for the sprite lost" }, errors);
        }
    }
}
