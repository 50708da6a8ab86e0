using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Static batching through the public entry points: batches cut at 64000
    // vertices, lone meshes left alone, material lists trimmed to the submeshes.
    [TestFixture]
    public class StaticBatchingTests
    {
        readonly List<Object> m_Made = new List<Object>();

        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
            for (int i = m_Made.Count - 1; i >= 0; --i)
                if (m_Made[i] != null)
                    Object.DestroyImmediate(m_Made[i]);
            m_Made.Clear();
        }

        Mesh Grid(int vertexCount, int subMeshCount)
        {
            var mesh = new Mesh();
            var vertices = new Vector3[vertexCount];
            for (int i = 0; i < vertexCount; ++i)
                vertices[i] = new Vector3(i % 100, i / 100, 0);
            mesh.vertices = vertices;
            mesh.subMeshCount = subMeshCount;
            for (int s = 0; s < subMeshCount; ++s)
                mesh.SetTriangles(new int[] { 3 * s, 3 * s + 1, 3 * s + 2 }, s);
            m_Made.Add(mesh);
            return mesh;
        }

        GameObject Drawn(string name, Mesh mesh, Material[] materials, Vector3 position)
        {
            var gameObject = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
            gameObject.transform.position = position;
            ((MeshFilter)gameObject.GetComponent(typeof(MeshFilter))).sharedMesh = mesh;
            gameObject.renderer.sharedMaterials = materials;
            m_Made.Add(gameObject);
            return gameObject;
        }

        static Mesh MeshOf(GameObject gameObject)
        {
            return ((MeshFilter)gameObject.GetComponent(typeof(MeshFilter))).sharedMesh;
        }

        [Test]
        public void BatchesStopAt64000VerticesAndASecondCombineDoesNothing()
        {
            var material = new Material(Shader.Find("Simple/Color"));
            m_Made.Add(material);
            var own = new Mesh[] { Grid(30000, 1), Grid(30000, 1), Grid(30000, 1) };
            var objects = new GameObject[3];
            for (int i = 0; i < 3; ++i)
                objects[i] = Drawn("Part " + i, own[i], new Material[] { material }, new Vector3(i, 0, 0));

            StaticBatchingUtility.Combine((GameObject[])objects.Clone(), null);

            var batched = new List<GameObject>();
            Mesh combined = null;
            for (int i = 0; i < 3; ++i)
            {
                if (MeshOf(objects[i]) == own[i])
                {
                    Assert.AreEqual(0, objects[i].renderer.staticBatchIndex);
                    continue;
                }
                batched.Add(objects[i]);
                combined = MeshOf(objects[i]);
                Assert.AreNotEqual(0, objects[i].renderer.staticBatchIndex);
            }
            Assert.AreEqual(2, batched.Count);
            m_Made.Add(combined);
            Assert.AreEqual(MeshOf(batched[0]), MeshOf(batched[1]));
            Assert.AreEqual(60000, combined.vertexCount);
            Assert.AreEqual(2, combined.subMeshCount);
            Assert.AreEqual("Combined Mesh (root: scene)", combined.name);
            Assert.IsFalse(combined.isReadable);

            StaticBatchingUtility.Combine((GameObject[])objects.Clone(), null);
            foreach (GameObject gameObject in objects)
                Assert.IsTrue(MeshOf(gameObject) == combined || MeshOf(gameObject) == own[System.Array.IndexOf(objects, gameObject)]);
            Assert.AreEqual(60000, combined.vertexCount);
        }

        [Test]
        public void MoreMaterialsThanSubmeshesAreTrimmedWithAWarning()
        {
            var material = new Material(Shader.Find("Simple/Color"));
            m_Made.Add(material);
            var root = new GameObject("Yard");
            m_Made.Add(root);
            GameObject crate = Drawn("Crate", Grid(12, 2), new Material[] { material, material, material }, Vector3.zero);
            GameObject barrel = Drawn("Barrel", Grid(8, 1), new Material[] { material }, new Vector3(2, 0, 0));
            crate.transform.parent = root.transform;
            barrel.transform.parent = root.transform;

            GraphicsProbe.LogStart();
            StaticBatchingUtility.Combine(root);
            StringAssert.Contains("Crate has 3 materials but its mesh only 2 submeshes", GraphicsProbe.Log());
            Assert.AreEqual(2, crate.renderer.sharedMaterials.Length);
            Mesh combined = MeshOf(crate);
            m_Made.Add(combined);
            Assert.AreEqual(combined, MeshOf(barrel));
            Assert.AreEqual("Combined Mesh (root: Yard)", combined.name);
            Assert.AreEqual(20, combined.vertexCount);
            Assert.AreEqual(3, combined.subMeshCount);
        }
    
        // Draws the scene into target; the pixels and the draw calls it took.
        static int[][] Frame(Camera camera, RenderTexture target, out int drawCalls)
        {
            GraphicsProbe.ResetDrawCalls();
            camera.RenderWithShader(null, null);
            drawCalls = GraphicsProbe.DrawCalls();
            RenderTexture.active = target;
            var pixels = new int[32 * 32][];
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    pixels[y * 32 + x] = GraphicsProbe.Pixel(x, y);
            RenderTexture.active = null;
            return pixels;
        }

        [Test]
        public void ABatchedFrameHasThePixelsOfTheUnbatchedOneWithFewerDraws()
        {
            var material = new Material(Shader.Find("Simple/Color"));
            material.color = new Color(1, 0.5f, 0, 1);
            m_Made.Add(material);
            // A 20 x 20 grid: too many vertices for dynamic batching, so only static batching joins these draws.
            var quad = new Mesh();
            var grid = new Vector3[400];
            for (int i = 0; i < 400; ++i)
                grid[i] = new Vector3(-0.4f + 0.8f * (i % 20) / 19, -0.4f + 0.8f * (i / 20) / 19, 0);
            var cells = new List<int>();
            for (int y = 0; y < 19; ++y)
                for (int x = 0; x < 19; ++x)
                {
                    int a = y * 20 + x;
                    cells.AddRange(new int[] { a, a + 20, a + 21, a, a + 21, a + 1 });
                }
            quad.vertices = grid;
            quad.triangles = cells.ToArray();
            m_Made.Add(quad);
            var objects = new GameObject[3];
            for (int i = 0; i < 3; ++i)
                objects[i] = Drawn("Tile " + i, quad, new Material[] { material }, new Vector3(i - 1, (i - 1) * 0.5f, 0));

            var eye = new GameObject("Eye");
            m_Made.Add(eye);
            eye.transform.position = new Vector3(0, 0, -5);
            Camera camera = eye.AddComponent<Camera>();
            camera.clearFlags = CameraClearFlags.SolidColor;
            var target = new RenderTexture(32, 32, 24);
            m_Made.Add(target);
            camera.targetTexture = target;

            int unbatchedDraws, batchedDraws;
            int[][] unbatched = Frame(camera, target, out unbatchedDraws);
            StaticBatchingUtility.Combine((GameObject[])objects.Clone(), null);
            Assert.AreNotEqual(quad, MeshOf(objects[0]));
            m_Made.Add(MeshOf(objects[0]));
            int[][] batched = Frame(camera, target, out batchedDraws);

            Assert.AreEqual(1, unbatched[16 * 32 + 16][0] / 255, "the middle tile is drawn");
            for (int i = 0; i < unbatched.Length; ++i)
                CollectionAssert.AreEqual(unbatched[i], batched[i], "pixel " + (i % 32) + "," + (i / 32));
            Assert.Less(batchedDraws, unbatchedDraws, "draws " + unbatchedDraws + " then " + batchedDraws);
        }

        [Test]
        public void ChildrenOfTheRootShareOneCombinedMesh()
        {
            var root = new GameObject("Root");
            root.transform.position = new Vector3(10f, 0f, 0f);
            GameObject left = GameObject.CreatePrimitive(PrimitiveType.Cube);
            GameObject right = GameObject.CreatePrimitive(PrimitiveType.Cube);
            GameObject outside = GameObject.CreatePrimitive(PrimitiveType.Cube);
            try
            {
                left.transform.parent = root.transform;
                right.transform.parent = root.transform;
                left.transform.position = new Vector3(8f, 0f, 0f);
                right.transform.position = new Vector3(12f, 0f, 0f);
                Mesh cube = left.GetComponent<MeshFilter>().sharedMesh;

                StaticBatchingUtility.Combine(root);

                Mesh combined = left.GetComponent<MeshFilter>().sharedMesh;
                Assert.AreNotSame(cube, combined);
                Assert.AreSame(combined, right.GetComponent<MeshFilter>().sharedMesh);
                Assert.AreSame(cube, outside.GetComponent<MeshFilter>().sharedMesh, "not under the root");
                Assert.AreEqual("Combined Mesh (root: Root)", combined.name);
                Assert.AreEqual(2, combined.subMeshCount);
                Assert.AreEqual(2 * cube.vertexCount, combined.vertexCount);
                // In the root's space: the cubes sit 2 to either side of it.
                Assert.AreEqual(0f, combined.bounds.center.x, 1e-4f);
                Assert.AreEqual(2.5f, combined.bounds.extents.x, 1e-4f);
                Assert.AreNotEqual(0, left.renderer.staticBatchIndex);
                Assert.AreEqual(left.renderer.staticBatchIndex, right.renderer.staticBatchIndex);
            }
            finally
            {
                Object.DestroyImmediate(root);
                Object.DestroyImmediate(outside);
            }
        }
    }
}
