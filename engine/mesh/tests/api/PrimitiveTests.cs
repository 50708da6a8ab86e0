using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Primitive game objects: their names, built-in meshes, colliders and the default material.
    [TestFixture]
    public class PrimitiveTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
        }

        public static readonly object[] kKinds =
        {
            new object[] { PrimitiveType.Sphere, "Sphere", typeof(SphereCollider), "Sphere" },
            new object[] { PrimitiveType.Capsule, "Capsule", typeof(CapsuleCollider), "Capsule" },
            new object[] { PrimitiveType.Cylinder, "Cylinder", typeof(CapsuleCollider), "Cylinder" },
            new object[] { PrimitiveType.Cube, "Cube", typeof(BoxCollider), "Cube" },
            new object[] { PrimitiveType.Plane, "Plane", typeof(MeshCollider), "Plane" },
        };

        [TestCaseSource("kKinds")]
        public void EachKindHasItsNameMeshColliderAndTheDefaultMaterial(PrimitiveType type, string name,
                                                                         Type collider, string mesh)
        {
            GameObject primitive = GameObject.CreatePrimitive(type);
            try
            {
                Assert.IsNotNull(primitive);
                Assert.AreEqual(name, primitive.name);
                Assert.IsTrue(primitive.activeSelf);
                var filter = primitive.GetComponent<MeshFilter>();
                Assert.IsNotNull(filter);
                Assert.IsNotNull(filter.sharedMesh);
                Assert.AreEqual(mesh, filter.sharedMesh.name);
                Assert.AreEqual(collider, primitive.collider.GetType());
                Renderer renderer = primitive.renderer;
                Assert.IsInstanceOf<MeshRenderer>(renderer);
                Assert.AreEqual(1, renderer.sharedMaterials.Length);
                Assert.IsNotNull(renderer.sharedMaterial);
                if (collider == typeof(CapsuleCollider))
                    Assert.AreEqual(2f, ((CapsuleCollider)primitive.collider).height);
            }
            finally
            {
                Object.DestroyImmediate(primitive);
            }
        }

        [Test]
        public void TheCubesColliderFitsTheMeshAndAllShareOneMaterial()
        {
            GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
            GameObject sphere = GameObject.CreatePrimitive(PrimitiveType.Sphere);
            try
            {
                // The test's cube mesh measures 1 x 2 x 3.
                Assert.AreEqual(new Vector3(1f, 2f, 3f), ((BoxCollider)cube.collider).size);
                Assert.AreEqual(Vector3.zero, ((BoxCollider)cube.collider).center);
                Assert.AreSame(cube.renderer.sharedMaterial, sphere.renderer.sharedMaterial);
            }
            finally
            {
                Object.DestroyImmediate(cube);
                Object.DestroyImmediate(sphere);
            }
        }

        [Test]
        public void ThePlanesMeshColliderUsesThePlaneMeshUntilAnotherIsSet()
        {
            GameObject plane = GameObject.CreatePrimitive(PrimitiveType.Plane);
            GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
            try
            {
                var collider = (MeshCollider)plane.collider;
                Assert.AreSame(plane.GetComponent<MeshFilter>().sharedMesh, collider.sharedMesh);
                Mesh cubeMesh = cube.GetComponent<MeshFilter>().sharedMesh;
                collider.sharedMesh = cubeMesh;
                Assert.AreSame(cubeMesh, collider.sharedMesh);
                collider.sharedMesh = null;
                Assert.IsNull(collider.sharedMesh);
            }
            finally
            {
                Object.DestroyImmediate(plane);
                Object.DestroyImmediate(cube);
            }
        }

        [Test]
        public void UnknownKindsCreateNothing()
        {
            int before = Object.FindObjectsOfType(typeof(GameObject)).Length;
            Assert.IsNull(GameObject.CreatePrimitive((PrimitiveType)6));
            Assert.IsNull(GameObject.CreatePrimitive((PrimitiveType)(-1)));
            Assert.AreEqual(before, Object.FindObjectsOfType(typeof(GameObject)).Length);
        }

        [Test]
        public void AMissingBuiltinMeshLeavesTheFilterEmptyAndIsLogged()
        {
            GraphicsProbe.LogStart();
            GameObject quad = GameObject.CreatePrimitive(PrimitiveType.Quad);
            try
            {
                Assert.AreEqual("Quad", quad.name);
                Assert.IsNull(quad.GetComponent<MeshFilter>().sharedMesh);
                Assert.IsInstanceOf<MeshCollider>(quad.collider);
                StringAssert.Contains("The resource Quad.fbx could not be loaded from the resource file!",
                                      GraphicsProbe.Log());
            }
            finally
            {
                Object.DestroyImmediate(quad);
            }
        }
    }
}
