using System.Collections.Generic;

namespace OrvexEngine
{
    // The batch combiner: the meshes of the chosen mesh renderers merged into
    // shared meshes in the root's space, one submesh per renderer material;
    // each renderer then draws its own submeshes of the shared mesh.
    internal class InternalStaticBatchingUtility
    {
        // Vertex indices stay 16-bit.
        const int kMaxVerticesInBatch = 64000;
        const string kCombinedMeshPrefix = "Combined Mesh";

        public static void Combine(GameObject staticBatchRoot, bool combineOnlyStatic)
        {
            Object[] all = Object.FindObjectsOfType(typeof(GameObject));
            var kept = new List<GameObject>();
            Transform root = staticBatchRoot != null ? staticBatchRoot.transform : null;
            foreach (Object found in all)
            {
                var gameObject = found as GameObject;
                if (gameObject == null)
                    continue;
                if (root != null && !gameObject.transform.IsChildOf(root))
                    continue;
                if (combineOnlyStatic && !gameObject.isStaticBatchable)
                    continue;
                kept.Add(gameObject);
            }
            Combine(kept.ToArray(), staticBatchRoot);
        }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            if (gos == null)
                return;
            Transform root = staticBatchRoot != null ? staticBatchRoot.transform : null;
            Matrix4x4 toRoot = root != null ? root.worldToLocalMatrix : Matrix4x4.identity;
            var batch = new List<MeshFilter>();
            int vertices = 0;
            int batchNumber = 0;
            foreach (GameObject gameObject in gos)
            {
                MeshFilter filter = gameObject != null ? gameObject.GetComponent<MeshFilter>() : null;
                if (filter == null || !(gameObject.renderer is MeshRenderer))
                    continue;
                Mesh mesh = filter.sharedMesh;
                if (mesh == null || !mesh.isReadable || gameObject.renderer.sharedMaterials.Length == 0)
                    continue;
                if (vertices + mesh.vertexCount > kMaxVerticesInBatch && batch.Count > 0)
                {
                    MakeBatch(batch, toRoot, root, staticBatchRoot, batchNumber++);
                    batch.Clear();
                    vertices = 0;
                }
                batch.Add(filter);
                vertices += mesh.vertexCount;
            }
            if (batch.Count > 0)
                MakeBatch(batch, toRoot, root, staticBatchRoot, batchNumber);
        }

        static void MakeBatch(List<MeshFilter> filters, Matrix4x4 toRoot, Transform root, GameObject staticBatchRoot,
                              int batchNumber)
        {
            var instances = new List<CombineInstance>();
            var firstSubsets = new List<int>();
            foreach (MeshFilter filter in filters)
            {
                Mesh mesh = filter.sharedMesh;
                Matrix4x4 matrix = toRoot * filter.transform.localToWorldMatrix;
                firstSubsets.Add(instances.Count);
                int materials = filter.renderer.sharedMaterials.Length;
                for (int i = 0; i < materials; ++i)
                {
                    var instance = new CombineInstance();
                    instance.mesh = mesh;
                    instance.subMeshIndex = System.Math.Min(i, mesh.subMeshCount - 1);
                    instance.transform = matrix;
                    instances.Add(instance);
                }
            }
            var combined = new Mesh();
            combined.name = kCombinedMeshPrefix + " (root: " +
                            (staticBatchRoot != null ? staticBatchRoot.name : "scene") + ")" +
                            (batchNumber > 0 ? " " + batchNumber : "");
            combined.CombineMeshes(instances.ToArray(), false, true);
            for (int f = 0; f < filters.Count; ++f)
            {
                MeshFilter filter = filters[f];
                Renderer renderer = filter.renderer;
                int materials = renderer.sharedMaterials.Length;
                filter.sharedMesh = combined;
                for (int i = 0; i < materials; ++i)
                    renderer.SetSubsetIndex(i, firstSubsets[f] + i);
                renderer.staticBatchRootTransform = root;
            }
        }
    }
}
