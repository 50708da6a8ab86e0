using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Textures made by scripts: texels written and read back, PNG encoding
    // and decoding, the size and format checks of creation.
    [TestFixture]
    public class TextureApiTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
        }

        // Colours that survive the trip through bytes.
        static Color[] Checker(int count)
        {
            var colors = new Color[count];
            for (int i = 0; i < count; ++i)
                colors[i] = new Color((i * 16) / 255f, (255 - i * 8) / 255f, (i % 3) * 100 / 255f, (200 + i) / 255f);
            return colors;
        }

        static void AssertSameColors(Color[] expected, Color[] actual)
        {
            Assert.AreEqual(expected.Length, actual.Length);
            for (int i = 0; i < expected.Length; ++i)
            {
                Assert.AreEqual(expected[i].r, actual[i].r, 1e-6f, "r of texel " + i);
                Assert.AreEqual(expected[i].g, actual[i].g, 1e-6f, "g of texel " + i);
                Assert.AreEqual(expected[i].b, actual[i].b, 1e-6f, "b of texel " + i);
                Assert.AreEqual(expected[i].a, actual[i].a, 1e-6f, "a of texel " + i);
            }
        }

        [Test]
        public void ANewTextureIsReadableARGB32WithTexelsOf0xCD()
        {
            var texture = new Texture2D(4, 4);
            Assert.AreEqual(4, texture.width);
            Assert.AreEqual(4, texture.height);
            Color first = texture.GetPixels()[0];
            Assert.AreEqual(205f / 255f, first.r, 1e-6f);
            Assert.AreEqual(205f / 255f, first.a, 1e-6f);
            Assert.Throws<NotSupportedException>(() => texture.width = 8);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void SetPixelsApplyAndGetPixelsRoundTrip()
        {
            var texture = new Texture2D(4, 4);
            Color[] colors = Checker(16);
            texture.SetPixels(colors);
            texture.Apply();
            AssertSameColors(colors, texture.GetPixels());
            // One texel, row by row from the bottom: (1, 2) is element 9.
            AssertSameColors(new Color[] { colors[9] }, texture.GetPixels(1, 2, 1, 1, 0));
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void EncodeToPNGDecodesBackToTheSamePixels()
        {
            var texture = new Texture2D(4, 4);
            Color[] colors = Checker(16);
            texture.SetPixels(colors);
            texture.Apply();
            byte[] png = texture.EncodeToPNG();
            Assert.IsNotNull(png);
            Assert.AreEqual(0x89, png[0]);
            Assert.AreEqual((byte)'P', png[1]);

            var decoded = new Texture2D(1, 1);
            Assert.IsTrue(decoded.LoadImage(png));
            Assert.AreEqual(4, decoded.width);
            Assert.AreEqual(4, decoded.height);
            AssertSameColors(colors, decoded.GetPixels());
            Object.DestroyImmediate(texture);
            Object.DestroyImmediate(decoded);
        }

        [Test]
        public void BytesThatAreNoImageGiveTheErrorImage()
        {
            var texture = new Texture2D(2, 2);
            Assert.IsTrue(texture.LoadImage(new byte[] { 1, 2, 3 }));
            Assert.AreEqual(8, texture.width);
            Assert.AreEqual(8, texture.height);
            Object.DestroyImmediate(texture);
        }

        [TestCase(10001, 1, TextureFormat.ARGB32, "Texture has out of range width / height")]
        [TestCase(-1, 4, TextureFormat.ARGB32, "Texture has out of range width / height")]
        [TestCase(4, 4, (TextureFormat)15, "TextureFormat is invalid!")]
        [TestCase(4, 4, (TextureFormat)0, "TextureFormat is invalid!")]
        public void InvalidParametersRaiseAfterTheirLogEntry(int width, int height, TextureFormat format, string logged)
        {
            GraphicsProbe.LogStart();
            var e = Assert.Throws<OrvexException>(() => new Texture2D(width, height, format, false));
            Assert.AreEqual("Failed to create texture because of invalid parameters.", e.Message);
            StringAssert.Contains(logged, GraphicsProbe.Log());
        }

        [Test]
        public void TheLargestSizeAndTheLastFormatsAreAccepted()
        {
            var wide = new Texture2D(10000, 1, TextureFormat.Alpha8, false);
            Assert.AreEqual(10000, wide.width);
            var bgra = new Texture2D(2, 2, TextureFormat.BGRA32, false);
            Object.DestroyImmediate(wide);
            Object.DestroyImmediate(bgra);
        }

        [TestCase(3, 4, 4, TextureFormat.ARGB32, "Texture3D has non-power of two size")]
        [TestCase(2048, 1, 1, TextureFormat.ARGB32, "Texture3D has out of range width / height / depth")]
        [TestCase(4, 4, 4, TextureFormat.DXT1, "Invalid texture format for Texture3D")]
        public void VolumeTexturesCheckTheirSizeAndFormat(int width, int height, int depth, TextureFormat format,
                                                          string logged)
        {
            GraphicsProbe.LogStart();
            var e = Assert.Throws<OrvexException>(() => new Texture3D(width, height, depth, format, false));
            Assert.AreEqual("Failed to create texture because of invalid parameters.", e.Message);
            StringAssert.Contains(logged, GraphicsProbe.Log());
        }

        [Test]
        public void AVolumeTextureTakesItsTexels()
        {
            var volume = new Texture3D(1024, 1, 1, TextureFormat.Alpha8, false);
            Assert.AreEqual(1, volume.depth);
            Object.DestroyImmediate(volume);
            volume = new Texture3D(4, 2, 2, TextureFormat.ARGB32, false);
            Assert.AreEqual(0.25f, volume.texelSize.x);
            volume.SetPixels(new Color[16]);
            Object.DestroyImmediate(volume);
        }

        [Test]
        public void SetPixelWrapsOrClampsOutsideCoordinates()
        {
            var texture = new Texture2D(4, 1, TextureFormat.RGBA32, false);
            var red = new Color(1, 0, 0, 1);
            texture.wrapMode = TextureWrapMode.Repeat;
            texture.SetPixel(-1, 0, red);
            Assert.AreEqual(1f, texture.GetPixels()[3].r);
            texture.wrapMode = TextureWrapMode.Clamp;
            var green = new Color(0, 1, 0, 1);
            texture.SetPixel(-1, 0, green);
            Assert.AreEqual(1f, texture.GetPixels()[0].g);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void AnUnreadableTextureRaisesOnGatedCalls()
        {
            var texture = new Texture2D(2, 2);
            texture.Apply(false, true);
            var e = Assert.Throws<OrvexException>(() => texture.SetPixel(0, 0, Color.red));
            StringAssert.StartsWith("Texture '", e.Message);
            StringAssert.Contains("is not readable", e.Message);
            Assert.Throws<OrvexException>(() => texture.GetPixels());
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void AMipLevelReadsItsOwnSizeAndOneBeyondTheChainIsLogged()
        {
            var mipped = new Texture2D(8, 2);
            Assert.AreEqual(4, mipped.GetPixels(1).Length);
            var flat = new Texture2D(8, 2, TextureFormat.ARGB32, false);
            GraphicsProbe.LogStart();
            Color[] colors = flat.GetPixels(1);
            Assert.AreEqual(4, colors.Length);
            Assert.AreEqual(new Color(0, 0, 0, 0), colors[0]);
            StringAssert.Contains("Invalid mip level", GraphicsProbe.Log());
            Object.DestroyImmediate(mipped);
            Object.DestroyImmediate(flat);
        }

        [Test]
        public void BilinearSamplingHasNoHalfTexelOffset()
        {
            var texture = new Texture2D(4, 1, TextureFormat.RGBA32, false);
            texture.SetPixel(0, 0, new Color(0, 0, 0, 1));
            texture.SetPixel(1, 0, new Color(1, 1, 1, 1));
            Assert.AreEqual(0f, texture.GetPixelBilinear(0, 0).r, 1e-6f);
            Assert.AreEqual(0.5f, texture.GetPixelBilinear(0.125f, 0).r, 1e-6f);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void AnEmptyBlockReadsNothingWithoutALogEntry()
        {
            var texture = new Texture2D(4, 4);
            GraphicsProbe.LogStart();
            Assert.AreEqual(0, texture.GetPixels(0, 0, 0, 5, 0).Length);
            Assert.AreEqual(0, GraphicsProbe.LogEntryCount());
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void TexelSizeIsTheInverseOfTheDeviceSize()
        {
            var texture = new Texture2D(4, 8);
            Assert.AreEqual(0.25f, texture.texelSize.x, 1e-6f);
            Assert.AreEqual(0.125f, texture.texelSize.y, 1e-6f);
            Assert.IsNotNull(Texture2D.whiteTexture);
            Object.DestroyImmediate(texture);
        }
    }
}
