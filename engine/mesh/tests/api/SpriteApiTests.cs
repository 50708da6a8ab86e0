using System;
using NUnit.Framework;
using OrvexEngine.Sprites;

namespace OrvexEngine.Tests
{
    // A sprite's geometry as image components read it.
    [TestFixture]
    public class SpriteApiTests
    {
        static Sprite Make(Texture2D texture, Rect rect, Vector4 border, Rect textureRect, Vector2 offset, int settings)
        {
            return GraphicsProbe.MakeSprite(texture, ref rect, ref border, ref textureRect, ref offset, settings);
        }

        [Test]
        public void RectBorderTextureCoordinatesAndPadding()
        {
            var texture = new Texture2D(128, 64);
            Sprite sprite = Make(texture, new Rect(0, 0, 40, 20), new Vector4(10, 5, 20, 15), new Rect(16, 8, 30, 10),
                                 new Vector2(4, 2), 0);
            Assert.AreEqual(new Rect(0, 0, 40, 20), sprite.rect);
            Assert.AreEqual(new Vector4(10, 5, 20, 15), sprite.border);
            Assert.AreEqual(new Rect(16, 8, 30, 10), sprite.textureRect);
            Assert.AreEqual(texture, sprite.texture);
            // left 4, bottom 2, right 40 - (4 + 30), top 20 - (2 + 10).
            Assert.AreEqual(new Vector4(4, 2, 6, 8), DataUtility.GetPadding(sprite));
            Assert.AreEqual(new Vector2(30, 20), DataUtility.GetMinSize(sprite));
            Assert.AreEqual(new Vector4(16f / 128f, 8f / 64f, 46f / 128f, 18f / 64f), DataUtility.GetOuterUV(sprite));
            Assert.AreEqual(new Vector4((16f + 10f - 4f) / 128f, (8f + 5f - 2f) / 64f, (46f - (20f - 6f)) / 128f,
                                        (18f - (15f - 8f)) / 64f),
                            DataUtility.GetInnerUV(sprite));
            Object.DestroyImmediate(sprite);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void ATightlyPackedSpriteHasNoTextureRectButAnswersTheRest()
        {
            Sprite sprite = Make(null, new Rect(0, 0, 8, 8), new Vector4(0, 0, 0, 0), new Rect(0, 0, 8, 8),
                                 new Vector2(0, 0), 1);
            var e = Assert.Throws<OrvexException>(() => { Rect unused = sprite.textureRect; });
            Assert.AreEqual("Sprite is not rectangle-packed. TextureRect is invalid.", e.Message);
            Assert.IsNull(sprite.texture);
            Assert.AreEqual(new Vector4(0, 0, 1, 1), DataUtility.GetOuterUV(sprite));
            Assert.AreEqual(new Vector4(0, 0, 0, 0), DataUtility.GetPadding(sprite));
            Object.DestroyImmediate(sprite);
        }
    }
}
