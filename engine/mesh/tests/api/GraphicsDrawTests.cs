using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Graphics calls beyond blits: GUI textures with borders, render targets,
    // and the compute-only calls this device refuses.
    [TestFixture]
    public class GraphicsDrawTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
            RenderTexture.active = null;
        }

        static void AssertPixel(int r, int g, int b, int[] actual, string where)
        {
            Assert.AreEqual(r, actual[0], 3, "r at " + where);
            Assert.AreEqual(g, actual[1], 3, "g at " + where);
            Assert.AreEqual(b, actual[2], 3, "b at " + where);
        }

        [Test]
        public void BordersKeepTheirPixelsWhileTheCentreStretches()
        {
            // A red ring one texel wide around a green centre.
            var frame = new Texture2D(4, 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    frame.SetPixel(x, y, x == 0 || y == 0 || x == 3 || y == 3 ? Color.red : Color.green);
            frame.Apply();
            var target = new RenderTexture(16, 16, 24);
            Graphics.SetRenderTarget(target);
            Assert.AreEqual(target, GraphicsProbe.ActiveTarget());
            GL.Clear(true, true, Color.black);

            // One unit per pixel, rows down from the top.
            GL.PushMatrix();
            GL.LoadOrtho();
            GL.LoadProjectionMatrix(Matrix4x4.TRS(new Vector3(-1, 1, 0), Quaternion.identity,
                                                  new Vector3(2f / 16, -2f / 16, 1)));
            Graphics.DrawTexture(new Rect(0, 0, 16, 16), frame, 1, 1, 1, 1, null);
            GL.PopMatrix();

            AssertPixel(255, 0, 0, GraphicsProbe.Pixel(0, 8), "left edge");
            AssertPixel(255, 0, 0, GraphicsProbe.Pixel(15, 8), "right edge");
            AssertPixel(255, 0, 0, GraphicsProbe.Pixel(8, 0), "bottom edge");
            AssertPixel(0, 255, 0, GraphicsProbe.Pixel(8, 8), "centre");
            AssertPixel(0, 255, 0, GraphicsProbe.Pixel(4, 8), "centre near the border");

            Graphics.SetRenderTarget(null);
            Assert.IsNull(GraphicsProbe.ActiveTarget());
            Object.DestroyImmediate(target);
            Object.DestroyImmediate(frame);
        }

        [Test]
        public void MeshesDrawNowWithTheLastPassAndEverySubmesh()
        {
            // Three upright strips side by side, one per submesh, in the unit square.
            var mesh = new Mesh();
            var vertices = new Vector3[12];
            for (int k = 0; k < 3; ++k)
            {
                float left = k / 3f, right = (k + 1) / 3f;
                vertices[4 * k] = new Vector3(left, 0, 0);
                vertices[4 * k + 1] = new Vector3(left, 1, 0);
                vertices[4 * k + 2] = new Vector3(right, 1, 0);
                vertices[4 * k + 3] = new Vector3(right, 0, 0);
            }
            mesh.vertices = vertices;
            mesh.subMeshCount = 3;
            for (int k = 0; k < 3; ++k)
                mesh.SetTriangles(new[] { 4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3 }, k);

            var material = new Material(Shader.Find("Test/Tint"));
            material.color = new Color(0, 1, 0, 1);
            var target = new RenderTexture(16, 16, 24);
            RenderTexture.active = target;
            GL.Clear(true, true, Color.black);
            GL.PushMatrix();
            GL.LoadOrtho();
            Assert.IsTrue(material.SetPass(0));
            GraphicsProbe.ResetDrawCalls();
            Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            Assert.AreEqual(3, GraphicsProbe.DrawCalls(), "one draw per submesh");
            AssertPixel(0, 255, 0, GraphicsProbe.Pixel(2, 8), "first strip");
            AssertPixel(0, 255, 0, GraphicsProbe.Pixel(8, 8), "second strip");
            AssertPixel(0, 255, 0, GraphicsProbe.Pixel(13, 8), "third strip");

            // Moved half a unit to the right: the left half stays clear.
            GL.Clear(true, true, Color.black);
            Graphics.DrawMeshNow(mesh, new Vector3(0.5f, 0, 0), Quaternion.identity);
            AssertPixel(0, 0, 0, GraphicsProbe.Pixel(4, 8), "left of the moved mesh");
            AssertPixel(0, 255, 0, GraphicsProbe.Pixel(12, 8), "the moved mesh");
            GL.PopMatrix();

            Assert.Throws<NullReferenceException>(() => Graphics.DrawMeshNow(null, Matrix4x4.identity));
            Object.DestroyImmediate(target);
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void MissingTexturesAndIndirectDrawsAreReported()
        {
            GraphicsProbe.LogStart();
            Graphics.DrawTexture(new Rect(0, 0, 4, 4), null);
            StringAssert.Contains("DrawGUITexture: texture is null", GraphicsProbe.ConsoleText());
            var args = new ComputeBuffer(4, 4, ComputeBufferType.DrawIndirect);
            Graphics.DrawProceduralIndirect(MeshTopology.Triangles, args, 0);
            StringAssert.Contains("Can't do indirect Graphics.DrawProcedural", GraphicsProbe.ConsoleText());
            Graphics.SetRandomWriteTarget(1, args);
            Graphics.ClearRandomWriteTargets();
            args.Release();
            var e = Assert.Throws<NullReferenceException>(() => Graphics.SetRandomWriteTarget(1, args));
            Assert.AreEqual("GetRef", e.Message);
        }
    }
}
