using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Meshes need the graphics host.
    public class QuadFillTests
    {
        readonly List<GameObject> made = new List<GameObject>();
        readonly List<MeshFilter> meshes = new List<MeshFilter>();
        readonly List<Vector3[]> baseVertices = new List<Vector3[]>();
        readonly List<Vector2[]> baseUVs = new List<Vector2[]>();

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                Object.DestroyImmediate(o);
            made.Clear();
            meshes.Clear();
        }

        // Two units high (or a strip of more vertices), UVs 0..1.
        MeshFilter Filter(int vertexCount)
        {
            var vertices = new Vector3[vertexCount];
            var uvs = new Vector2[vertexCount];
            for (int i = 0; i < vertexCount; ++i)
            {
                vertices[i] = new Vector3(i % 2, i < 2 ? 0f : 2f, 0f);
                uvs[i] = new Vector2(i % 2, i < 2 ? 0f : 1f);
            }
            var mesh = new Mesh();
            mesh.vertices = vertices;
            mesh.uv = uvs;
            var o = new GameObject("quad");
            made.Add(o);
            MeshFilter filter = o.AddComponent<MeshFilter>();
            filter.mesh = mesh;
            return filter;
        }

        [TestCase(0f, 0f, 0f)]
        [TestCase(0.5f, 1f, 0.5f)]
        [TestCase(1.5f, 3f, 1.5f)]
        public void TheTopEdgeFollowsTheLevelUnclampedAndOtherMeshesKeepTheirShape(float level, float top, float topUV)
        {
            meshes.Add(Filter(4));
            meshes.Add(Filter(6));
            QuadFill.Capture(meshes, baseVertices, baseUVs);
            QuadFill.Apply(meshes, baseVertices, baseUVs, level);
            Vector3[] quad = meshes[0].mesh.vertices;
            Assert.AreEqual(top, quad[2].y, 1e-5f);
            Assert.AreEqual(top, quad[3].y, 1e-5f);
            Assert.AreEqual(0f, quad[0].y);
            Assert.AreEqual(1f, quad[3].x, "x stays");
            Assert.AreEqual(topUV, meshes[0].mesh.uv[2].y, 1e-5f);
            Assert.AreEqual(2f, meshes[1].mesh.vertices[2].y, "not a quad");
            Assert.AreEqual(1f, meshes[1].mesh.uv[2].y);
        }
    }
}
