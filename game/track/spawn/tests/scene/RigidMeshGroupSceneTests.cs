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
        readonly TestMeshParts meshes = new TestMeshParts();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            meshes.DestroyAll();
        }

        static Transform Part(string name, Transform parent, Vector3 position, Mesh mesh, Material material)
        {
            return TestMeshParts.Part(name, parent, position, mesh, material).transform;
        }

        [Test]
        public void TheWheelsOfAMovingCartDrawFromOneMeshThatFollowsTheCart()
        {
            Material wheels = meshes.PlainMaterial();
            Material body = meshes.PlainMaterial();
            GameObject cart = objects.Make("Cart");
            cart.transform.position = new Vector3(10f, 0f, 0f);
            var parts = new List<Transform>();
            foreach (float x in new[] { -1f, 1f })
                foreach (float z in new[] { -2f, 2f })
                    parts.Add(Part("Wheel", cart.transform, new Vector3(x, 0f, z), meshes.Quad(0f), wheels));
            Transform lone = Part("Body", cart.transform, new Vector3(0f, 1f, 0f), meshes.Quad(0f), body);
            Transform spinning = Part("Spare Wheel", cart.transform, new Vector3(0f, 2f, 0f), meshes.Quad(0f), wheels);
            spinning.gameObject.AddComponent<SpinningPart>();

            cart.AddComponent<RigidMeshGroup>().Start();

            Mesh combined = TestMeshParts.MeshOf(parts[0]);
            Assert.AreEqual(16, combined.vertexCount, "four wheels of four vertices");
            foreach (Transform wheel in parts)
            {
                Assert.AreNotEqual(0, wheel.renderer.staticBatchIndex);
                Assert.AreSame(combined, TestMeshParts.MeshOf(wheel));
            }
            // The batch's vertices are where the wheels stand in the cart.
            Assert.AreEqual(new Vector3(-1.5f, -0.5f, -2f), combined.bounds.min);
            Assert.AreEqual(new Vector3(1.5f, 0.5f, 2f), combined.bounds.max);
            foreach (Transform kept in new[] { lone, spinning })
            {
                Assert.AreEqual(0, kept.renderer.staticBatchIndex, kept.name);
                Assert.AreEqual(4, TestMeshParts.MeshOf(kept).vertexCount, kept.name + " keeps its own mesh");
            }

            cart.transform.position = new Vector3(10f, 0f, 30f);
            Vector3 center = parts[3].renderer.bounds.center;
            Assert.AreEqual(11f, center.x, 1e-4f);
            Assert.AreEqual(32f, center.z, 1e-4f, "the batch follows the cart");
        }
    }
}
