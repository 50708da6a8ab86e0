using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The meshes and materials a batching test made, destroyed together at
    // its end, and the mesh parts it builds from them.
    public sealed class TestMeshParts
    {
        readonly List<Object> made = new List<Object>();

        public T Keep<T>(T thing) where T : Object
        {
            made.Add(thing);
            return thing;
        }

        public Material PlainMaterial()
        {
            return Keep(new Material(Shader.Find("Test/Plain")));
        }

        // A unit quad at the given depth: four vertices, two triangles.
        public Mesh Quad(float depth)
        {
            var mesh = Keep(new Mesh());
            mesh.vertices = new[]
            {
                new Vector3(-0.5f, -0.5f, depth), new Vector3(0.5f, -0.5f, depth), new Vector3(0.5f, 0.5f, depth),
                new Vector3(-0.5f, 0.5f, depth)
            };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        public void DestroyAll()
        {
            for (int i = made.Count - 1; i >= 0; --i)
                if (made[i] != null)
                    Object.DestroyImmediate(made[i]);
            made.Clear();
        }

        public static GameObject Part(string name, Transform parent, Vector3 position, Mesh mesh, Material material)
        {
            var part = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
            part.transform.parent = parent;
            part.transform.localPosition = position;
            ((MeshFilter)part.GetComponent(typeof(MeshFilter))).sharedMesh = mesh;
            part.renderer.sharedMaterial = material;
            return part;
        }

        public static Mesh MeshOf(Transform part)
        {
            return ((MeshFilter)part.GetComponent(typeof(MeshFilter))).sharedMesh;
        }
    }
}
