using System;
using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Textures of downloads from the test host's server on 127.0.0.1.
    [TestFixture]
    public class WWWTextureTests
    {
        string m_Base;

        [SetUp]
        public void Begin()
        {
            m_Base = "http://127.0.0.1:" + GraphicsProbe.WebStart();
        }

        static WWW Finish(WWW request)
        {
            for (int i = 0; i < 1000 && !request.isDone; ++i)
                Thread.Sleep(10);
            Assert.IsTrue(request.isDone);
            Assert.IsNull(request.error);
            return request;
        }

        // The server hands back these bytes from /stored.
        void Serve(byte[] bytes)
        {
            using (WWW store = Finish(new WWW(m_Base + "/store", bytes, new System.Collections.Generic.Dictionary<string, string>())))
                Assert.AreEqual("stored", store.text);
        }

        [Test]
        public void ThePngsTextureHasItsSizeAndPixels()
        {
            var source = new Texture2D(3, 2);
            var colours = new Color[6];
            for (int i = 0; i < colours.Length; ++i)
                colours[i] = new Color(i / 5f, 1f - i / 5f, 0.5f, 1f);
            source.SetPixels(colours);
            source.Apply();
            Serve(source.EncodeToPNG());
            Object.DestroyImmediate(source);

            using (WWW request = Finish(new WWW(m_Base + "/stored")))
            {
                Texture2D texture = request.texture;
                Texture2D again = request.texture;
                try
                {
                    Assert.AreEqual(3, texture.width);
                    Assert.AreEqual(2, texture.height);
                    Color[] pixels = texture.GetPixels();
                    for (int i = 0; i < colours.Length; ++i)
                    {
                        Assert.AreEqual(colours[i].r, pixels[i].r, 1f / 255, "pixel " + i);
                        Assert.AreEqual(colours[i].g, pixels[i].g, 1f / 255, "pixel " + i);
                    }
                    Assert.AreNotSame(texture, again, "every read makes a new texture");
                    Assert.AreEqual(pixels, again.GetPixels());
                }
                finally
                {
                    Object.DestroyImmediate(texture);
                    Object.DestroyImmediate(again);
                }
            }
        }

        [Test]
        public void BytesThatAreNoImageGiveThePlaceholder()
        {
            Serve(System.Text.Encoding.ASCII.GetBytes("this is no image at all"));
            using (WWW request = Finish(new WWW(m_Base + "/stored")))
            {
                Texture2D texture = request.texture;
                try
                {
                    Assert.AreEqual(8, texture.width);
                    Assert.AreEqual(8, texture.height);
                    // A red question mark on white, row 0 at the bottom.
                    int[] rows = { 0x18, 0x18, 0x00, 0x18, 0x30, 0x66, 0x66, 0x3C };
                    Color[] pixels = texture.GetPixels();
                    Assert.AreEqual(64, pixels.Length);
                    for (int i = 0; i < 64; ++i)
                    {
                        bool red = ((rows[i / 8] >> (i % 8)) & 1) != 0;
                        Assert.AreEqual(red ? Color.red : Color.white, pixels[i], "pixel " + i);
                    }
                }
                finally
                {
                    Object.DestroyImmediate(texture);
                }
            }
        }

        [Test]
        public void ADisposedRequestRaises()
        {
            var request = new WWW(m_Base + "/stored");
            request.Dispose();
            var error = Assert.Throws<NullReferenceException>(() => { var t = request.texture; });
            Assert.AreEqual("WWW class has already been disposed.", error.Message);
            Assert.Throws<NullReferenceException>(() => { var b = request.assetBundle; });
        }
    }
}
