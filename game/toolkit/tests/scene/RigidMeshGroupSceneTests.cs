using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // A moving prop's parts that share a material drawn from one mesh held in
    // the prop's space, following the prop wherever it is moved.
    [TestFixture]
    public class RigidMeshGroupSceneTests
    {
        // Stands for any script that moves its object.
        public sealed class SpinningPart : MonoBehaviour
        {
        }

        readonly TestObjects objects = new TestObjects();
        readonly List<Object> made = new List<Object>();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            for (int i = made.Count - 1; i >= 0; --i)
                if (made[i] != null)
                    Object.DestroyImmediate(made[i]);
            made.Clear();
        }

        T Made<T>(T thing) where T : Object
        {
            made.Add(thing);
            return thing;
        }

        Mesh Quad()
        {
            var mesh = Made(new Mesh());
            mesh.vertices = new[]
            {
                new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, -0.5f, 0f), new Vector3(0.5f, 0.5f, 0f),
                new Vector3(-0.5f, 0.5f, 0f)
            };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        static Transform Part(string name, Transform parent, Vector3 position, Mesh mesh, Material material)
        {
            var part = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
            part.transform.parent = parent;
            part.transform.localPosition = position;
            ((MeshFilter)part.GetComponent(typeof(MeshFilter))).sharedMesh = mesh;
            part.renderer.sharedMaterial = material;
            return part.transform;
        }

        static Mesh MeshOf(Transform part)
        {
            return ((MeshFilter)part.GetComponent(typeof(MeshFilter))).sharedMesh;
        }

        [Test]
        public void TheWheelsOfAMovingCartDrawFromOneMeshThatFollowsTheCart()
        {
            Material wheels = Made(new Material(Shader.Find("Test/Plain")));
            Material body = Made(new Material(Shader.Find("Test/Plain")));
            GameObject cart = objects.Make("Cart");
            cart.transform.position = new Vector3(10f, 0f, 0f);
            var parts = new List<Transform>();
            foreach (float x in new[] { -1f, 1f })
                foreach (float z in new[] { -2f, 2f })
                    parts.Add(Part("Wheel", cart.transform, new Vector3(x, 0f, z), Quad(), wheels));
            Transform lone = Part("Body", cart.transform, new Vector3(0f, 1f, 0f), Quad(), body);
            Transform spinning = Part("Spare Wheel", cart.transform, new Vector3(0f, 2f, 0f), Quad(), wheels);
            spinning.gameObject.AddComponent<SpinningPart>();

            cart.AddComponent<RigidMeshGroup>().Start();

            Mesh combined = MeshOf(parts[0]);
            Assert.AreEqual(16, combined.vertexCount, "four wheels of four vertices");
            foreach (Transform wheel in parts)
            {
                Assert.AreNotEqual(0, wheel.renderer.staticBatchIndex);
                Assert.AreSame(combined, MeshOf(wheel));
            }
            // The batch's vertices are where the wheels stand in the cart.
            Assert.AreEqual(new Vector3(-1.5f, -0.5f, -2f), combined.bounds.min);
            Assert.AreEqual(new Vector3(1.5f, 0.5f, 2f), combined.bounds.max);
            foreach (Transform kept in new[] { lone, spinning })
            {
                Assert.AreEqual(0, kept.renderer.staticBatchIndex, kept.name);
                Assert.AreEqual(4, MeshOf(kept).vertexCount, kept.name + " keeps its own mesh");
            }

            cart.transform.position = new Vector3(10f, 0f, 30f);
            Vector3 center = parts[3].renderer.bounds.center;
            Assert.AreEqual(11f, center.x, 1e-4f);
            Assert.AreEqual(32f, center.z, 1e-4f, "the batch follows the cart");
        }
    }
}
