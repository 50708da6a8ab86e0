using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Static batching through the mesh combiner: renderers under a root end up
    // drawing their own submeshes of one shared mesh in the root's space.
    [TestFixture]
    public class StaticBatchingTests
    {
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
