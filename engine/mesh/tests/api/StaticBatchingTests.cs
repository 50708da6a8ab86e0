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
    }
}
