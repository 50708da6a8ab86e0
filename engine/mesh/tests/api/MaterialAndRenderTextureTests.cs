using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Materials and shaders from scripts, temporary render textures and
    // blits through a material into them, read back from the device.
    [TestFixture]
    public class MaterialAndRenderTextureTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
            RenderTexture.active = null;
        }

        static void AssertPixel(int[] expected, int[] actual)
        {
            for (int i = 0; i < 4; ++i)
                Assert.AreEqual(expected[i], actual[i], 2, "channel " + i + " of " + string.Join(",", Array.ConvertAll(actual, x => x.ToString())));
        }

        [Test]
        public void FindReturnsABuiltInShaderByNameAndNullOtherwise()
        {
            Shader shader = Shader.Find("Simple/Color");
            Assert.IsNotNull(shader);
            Assert.IsTrue(shader.isSupported);
            Assert.IsNull(Shader.Find("No/Such Shader"));
            Assert.AreEqual(Shader.Find("Specular"), Shader.Find(" Glossy"));
            Assert.IsNotNull(Shader.Find(" Glossy"));
            Assert.IsNull(Shader.Find(null));
        }

        [Test]
        public void SetBufferBindsTheBuffersHandleAndNullOrReleasedBindsNone()
        {
            var material = new Material(Shader.Find("Simple/Color"));
            var buffer = new ComputeBuffer(4, 16, ComputeBufferType.Default);
            int id = GraphicsProbe.ComputeBufferDeviceID(buffer);
            Assert.AreNotEqual(0, id);
            material.SetBuffer("_Points", buffer);
            Assert.AreEqual(id, GraphicsProbe.MaterialBufferHandle(material, "_Points"));
            material.SetBuffer("_Points", null);
            Assert.AreEqual(0, GraphicsProbe.MaterialBufferHandle(material, "_Points"));
            material.SetBuffer("_Other", buffer);
            buffer.Release();
            material.SetBuffer("_Other", buffer);
            Assert.AreEqual(0, GraphicsProbe.MaterialBufferHandle(material, "_Other"));
            Material missing = null;
            Assert.Throws<NullReferenceException>(() => missing.SetBuffer("_Points", null));
            Object.DestroyImmediate(material);
        }

        [Test]
        public void PropertyIDsAreInternedOnce()
        {
            Assert.AreEqual(Shader.PropertyToID("_Color"), Shader.PropertyToID("_Color"));
            Assert.AreNotEqual(Shader.PropertyToID("_Color"), Shader.PropertyToID("_MainTex"));
            Assert.AreEqual(-1, Shader.PropertyToID(null));
        }

        [Test]
        public void AMaterialKeepsItsColourAndCopiesKeepTheirSource()
        {
            var material = new Material(Shader.Find("Simple/Color"));
            Assert.AreEqual("Simple/Color", material.shader.name);
            material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            Assert.AreEqual(0.5f, material.color.g, 1e-6f);
            Assert.IsTrue(material.HasProperty("_Color"));
            Assert.IsFalse(material.HasProperty("_NoSuchProperty"));
            Assert.AreEqual(new Color(0, 0, 0, 0), material.GetColor("_NoSuchProperty"));

            var copy = new Material(material);
            Assert.AreEqual(0.75f, copy.color.b, 1e-6f);
            Assert.AreEqual(material.shader, copy.shader);
            Object.DestroyImmediate(copy);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void AMaterialFromANullShaderRaises()
        {
            Assert.Throws<NullReferenceException>(() => new Material((Shader)null));
        }

        [Test]
        public void SetPassBeyondThePassCountLogsAndFails()
        {
            var material = new Material(Shader.Find("Simple/Color"));
            material.name = "Tint";
            Assert.AreEqual(1, material.passCount);
            GraphicsProbe.LogStart();
            Assert.IsFalse(material.SetPass(1));
            Assert.IsFalse(material.SetPass(-1));
            StringAssert.Contains("Trying to access pass 1, but material 'Tint' subshader (0) has only 1 valid passes.",
                                  GraphicsProbe.Log());
            StringAssert.Contains("Trying to access pass -1", GraphicsProbe.Log());
            Object.DestroyImmediate(material);
        }

        [Test]
        public void SetPassAppliesAnyPassBelowTheCount()
        {
            var material = new Material(Shader.Find("Test/TwoPass"));
            material.name = "Twice";
            Assert.AreEqual(2, material.passCount);
            Assert.IsTrue(material.SetPass(1));
            GraphicsProbe.LogStart();
            Assert.IsFalse(material.SetPass(2));
            StringAssert.Contains("Trying to access pass 2, but material 'Twice' subshader (0) has only 2 valid passes.",
                                  GraphicsProbe.Log());
            Assert.AreEqual(2000, material.renderQueue);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void ATemporaryRenderTextureIsBorrowedMadeActiveDrawnIntoAndReleased()
        {
            int freeBefore = GraphicsProbe.PoolFreeCount();
            RenderTexture target = RenderTexture.GetTemporary(16, 16);
            Assert.IsNotNull(target);
            Assert.AreEqual(16, target.width);
            RenderTexture other = RenderTexture.GetTemporary(16, 16);
            Assert.AreNotEqual(target, other);

            RenderTexture.active = target;
            Assert.AreEqual(target, GraphicsProbe.ActiveTarget());

            var red = new Texture2D(2, 2);
            red.SetPixels(new Color[] { Color.red, Color.red, Color.red, Color.red });
            red.Apply();
            Graphics.Blit(red, target);
            Assert.AreEqual(target, GraphicsProbe.ActiveTarget());
            AssertPixel(new int[] { 255, 0, 0, 255 }, GraphicsProbe.Pixel(8, 8));

            RenderTexture.ReleaseTemporary(other);
            RenderTexture.ReleaseTemporary(target);
            Assert.AreEqual(freeBefore + 2, GraphicsProbe.PoolFreeCount());
            RenderTexture.ReleaseTemporary(null);
            Object.DestroyImmediate(red);
        }

        [Test]
        public void BlitWithAMaterialDrawsIntoARenderTexture()
        {
            var material = new Material(Shader.Find("Test/Tint"));
            Assert.IsTrue(material.shader.isSupported);
            Assert.AreEqual(1, material.passCount);
            material.color = new Color(0, 1, 0, 1);
            RenderTexture target = RenderTexture.GetTemporary(16, 16);
            Assert.IsTrue(material.SetPass(0), "pass");
            Graphics.Blit(null, target, material);
            Assert.AreEqual(target, GraphicsProbe.ActiveTarget());
            AssertPixel(new int[] { 0, 255, 0, 255 }, GraphicsProbe.Pixel(4, 12));
            RenderTexture.ReleaseTemporary(target);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void ReadPixelsCopiesTheActiveTargetUnlessScreenReadsAreRefused()
        {
            var material = new Material(Shader.Find("Test/Tint"));
            material.color = new Color(0, 0, 1, 1);
            RenderTexture target = RenderTexture.GetTemporary(8, 8);
            Graphics.Blit(null, target, material);
            var copy = new Texture2D(4, 4, TextureFormat.RGB24, false);
            copy.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
            Color texel = copy.GetPixels()[5];
            Assert.AreEqual(0f, texel.r, 0.01f);
            Assert.AreEqual(1f, texel.b, 0.01f);

            GraphicsProbe.SetScreenReadAllowed(false);
            try
            {
                var e = Assert.Throws<System.Security.SecurityException>(() => copy.ReadPixels(new Rect(0, 0, 4, 4), 0, 0));
                StringAssert.StartsWith("Reading from the screen is not allowed", e.Message);
            }
            finally
            {
                GraphicsProbe.SetScreenReadAllowed(true);
            }
            RenderTexture.ReleaseTemporary(target);
            Object.DestroyImmediate(copy);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void BlitWithANullMaterialLogsAndDrawsNothing()
        {
            RenderTexture target = RenderTexture.GetTemporary(8, 8);
            RenderTexture.active = null;
            GraphicsProbe.LogStart();
            Graphics.Blit(null, target, null);
            StringAssert.Contains("Graphics.Blit: material is null", GraphicsProbe.Log());
            Assert.IsNull(GraphicsProbe.ActiveTarget());
            RenderTexture.ReleaseTemporary(target);
        }

        [Test]
        public void AMultiTapBlitWithoutMaterialOrOffsetsReportsAndDrawsNothing()
        {
            RenderTexture target = RenderTexture.GetTemporary(8, 8);
            var material = new Material(Shader.Find("Hidden/BlitCopy"));
            RenderTexture.active = null;
            GraphicsProbe.LogStart();
            Graphics.BlitMultiTap(null, target, null, new Vector2(1f, 1f));
            Graphics.BlitMultiTap(null, target, material);
            string log = GraphicsProbe.Log();
            StringAssert.Contains("Graphics.BlitMultiTap: material is null", log);
            StringAssert.Contains("Graphics.BlitMultiTap: no offsets given", log);
            Assert.IsNull(GraphicsProbe.ActiveTarget());
            Object.DestroyImmediate(material);
            RenderTexture.ReleaseTemporary(target);
        }

        [Test]
        public void ARenderTextureIsDescribedUntilItIsCreated()
        {
            var texture = new RenderTexture(256, 128, 16);
            Assert.AreEqual(256, texture.width);
            Assert.AreEqual(128, texture.height);
            Assert.AreNotEqual(RenderTextureFormat.Default, texture.format);

            RenderTexture.active = texture;
            RenderTexture.active = null;
            GraphicsProbe.LogStart();
            texture.width = 64;
            Assert.AreEqual(256, texture.width);
            StringAssert.Contains("Resizing of render texture that is loaded not supported!", GraphicsProbe.Log());
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void ReleasingARenderTextureNotFromThePoolIsReported()
        {
            var texture = new RenderTexture(8, 8, 0);
            GraphicsProbe.LogStart();
            RenderTexture.ReleaseTemporary(texture);
            StringAssert.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer",
                                  GraphicsProbe.Log());
            Assert.IsTrue(texture != null);
            Object.DestroyImmediate(texture);
        }
    }
}
