using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Immediate drawing from scripts: the full-screen quad of image effects and
    // the matrix saves around it.
    [TestFixture]
    public class GLTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
            RenderTexture.active = null;
        }

        static void AssertPixel(int r, int g, int b, int[] actual)
        {
            Assert.AreEqual(r, actual[0], 2, "r");
            Assert.AreEqual(g, actual[1], 2, "g");
            Assert.AreEqual(b, actual[2], 2, "b");
        }

        [Test]
        public void FullScreenQuadUnderLoadOrthoFillsTheTargetAndPopRestoresTheMatrices()
        {
            var material = new Material(Shader.Find("Test/Tint"));
            // Not from the temporary pool: other tests count its free textures.
            var target = new RenderTexture(16, 16, 24);
            RenderTexture.active = target;
            GL.Clear(true, true, new Color(0, 0, 0, 1));
            AssertPixel(0, 0, 0, GraphicsProbe.Pixel(8, 8));

            var projection = Matrix4x4.TRS(new Vector3(0.25f, 0, 0), Quaternion.identity, new Vector3(0.5f, 0.5f, 0.5f));
            GL.LoadProjectionMatrix(projection);
            GL.PushMatrix();
            GL.LoadOrtho();
            material.color = new Color(1, 0, 0, 1);
            Assert.IsTrue(material.SetPass(0));
            GL.Begin(GL.QUADS);
            GL.Vertex3(0, 0, 0);
            GL.Vertex3(1, 0, 0);
            GL.Vertex3(1, 1, 0);
            GL.Vertex3(0, 1, 0);
            GL.End();
            AssertPixel(255, 0, 0, GraphicsProbe.Pixel(0, 0));
            AssertPixel(255, 0, 0, GraphicsProbe.Pixel(15, 15));
            GL.PopMatrix();

            // Back to the scaled projection: the same quad now covers the middle only.
            material.color = new Color(0, 0, 1, 1);
            material.SetPass(0);
            GL.Begin(GL.QUADS);
            GL.Vertex3(-1, -1, 0);
            GL.Vertex3(1, -1, 0);
            GL.Vertex3(1, 1, 0);
            GL.Vertex3(-1, 1, 0);
            GL.End();
            AssertPixel(0, 0, 255, GraphicsProbe.Pixel(10, 8));
            AssertPixel(255, 0, 0, GraphicsProbe.Pixel(1, 8));

            RenderTexture.active = null;
            Object.DestroyImmediate(target);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void UnknownModesRaiseAndTheSixteenthPushLogsOncePerStack()
        {
            var e = Assert.Throws<OrvexException>(() => GL.Begin(2));
            Assert.AreEqual("Invalid mode for GL.Begin", e.Message);
            Assert.Throws<OrvexException>(() => GL.Begin(0));

            GraphicsProbe.LogStart();
            for (int i = 0; i < 15; ++i)
                GL.PushMatrix();
            Assert.AreEqual(0, GraphicsProbe.LogEntryCount());
            GL.PushMatrix();
            Assert.AreEqual(3, GraphicsProbe.LogEntryCount());
            StringAssert.Contains("Matrix stack full depth reached", GraphicsProbe.LogEntryMessage(0));
            for (int i = 0; i < 15; ++i)
                GL.PopMatrix();
            Assert.AreEqual(3, GraphicsProbe.LogEntryCount());
            GL.PopMatrix();
            Assert.AreEqual(6, GraphicsProbe.LogEntryCount());
            StringAssert.Contains("Matrix stack empty", GraphicsProbe.LogEntryMessage(3));
        }

        [Test]
        public void GpuProjectionIsUnchangedOnThisDevice()
        {
            var projection = Matrix4x4.TRS(new Vector3(1, 2, 3), Quaternion.identity, new Vector3(2, 3, -4));
            Assert.AreEqual(projection, GL.GetGPUProjectionMatrix(projection, true));
            Assert.AreEqual(projection, GL.GetGPUProjectionMatrix(projection, false));
        }
    }
}
