using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // A collider a script adds to a drawn object covers the object's mesh.
    [TestFixture]
    public class ColliderFitTests
    {
        // The mesh's bounds: centre (0.5, 1, -0.25), extents (1, 2, 1.5).
        static Mesh KnownBoundsMesh()
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-0.5f, -1f, -1.75f), new Vector3(1.5f, 3f, 1.25f),
                                    new Vector3(1.5f, -1f, -1.75f) };
            mesh.triangles = new[] { 0, 1, 2 };
            return mesh;
        }

        public static readonly object[] kKinds =
        {
            new object[] { "BoxCollider", "size (2, 4, 3) centre (0.5, 1, -0.25)" },
            new object[] { "SphereCollider", "radius 2 centre (0.5, 1, -0.25)" },
            new object[] { "CapsuleCollider", "radius 1.5 height 4 centre (0.5, 1, -0.25)" },
            // Radius and height reach the bounds' far sides from the object's origin; the centre stays.
            new object[] { "CharacterController", "radius 1.5 height 6 centre (0, 0, 0)" },
            new object[] { "WheelCollider", "radius 2 suspension 0.2 centre (0.5, 1, -0.25)" },
            new object[] { "RaycastCollider", "length 2 centre (0.5, 1, -0.25)" },
            new object[] { "BoxCollider2D", "size (2, 4) centre (0.5, 1)" },
            new object[] { "CircleCollider2D", "radius 2 centre (0.5, 1)" },
            new object[] { "EdgeCollider2D", "points (-0.5, 1) (1.5, 1)" },
        };

        [TestCaseSource("kKinds")]
        public void AnAddedColliderTakesItsSizeFromTheObjectsBounds(string kind, string shape)
        {
            var drawn = new GameObject("Drawn");
            try
            {
                drawn.AddComponent<MeshFilter>().sharedMesh = KnownBoundsMesh();
                drawn.AddComponent<MeshRenderer>();
                drawn.AddComponent(kind);
                Assert.AreEqual(shape, GraphicsProbe.ColliderShape(drawn));
            }
            finally
            {
                Object.DestroyImmediate(drawn);
            }
        }
    }
}
