using System.Collections;
using System.Collections.Generic;

namespace OrvexEngine
{
    // Cuts unmoving mesh renderers into combined meshes of at most 64000
    // vertices, ordered by material and lightmap so renderers that can share a
    // draw sit next to each other, then points each renderer at its part.
    internal class StaticBatchCombiner
    {
        const int kMaxVerticesInBatch = 64000;
        const string kCombinedMeshPrefix = "Combined Mesh (root: ";
        const string kNoRootName = "scene";
        const string kCombinedMeshSuffix = ")";
        const string kBatchSeparator = " ";

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            if (gos == null)
                return;
            Matrix4x4 toRoot = Matrix4x4.identity;
            Transform rootTransform = null;
            if (staticBatchRoot != null)
            {
                toRoot = staticBatchRoot.transform.worldToLocalMatrix;
                rootTransform = staticBatchRoot.transform;
            }
            System.Array.Sort(gos, new BatchOrderComparer());

            var meshes = new List<MeshSubsetCombineUtility.MeshInstance>();
            var submeshes = new List<MeshSubsetCombineUtility.SubMeshInstance>();
            var submeshObjects = new List<GameObject>();
            int batchIndex = 0;
            int verticesInBatch = 0;
            foreach (GameObject gameObject in gos)
            {
                MeshFilter filter = gameObject != null ? gameObject.GetComponent(typeof(MeshFilter)) as MeshFilter : null;
                if (filter == null)
                    continue;
                Mesh mesh = filter.sharedMesh;
                if (mesh == null || !mesh.canAccess)
                    continue;
                Renderer renderer = filter.renderer;
                if (renderer == null || !renderer.enabled || renderer.staticBatchIndex != 0)
                    continue;

                int vertexCount = mesh.vertexCount;
                if (verticesInBatch + vertexCount > kMaxVerticesInBatch)
                {
                    BuildBatch(meshes, submeshes, submeshObjects, rootTransform, batchIndex++);
                    meshes.Clear();
                    submeshes.Clear();
                    submeshObjects.Clear();
                    verticesInBatch = 0;
                }

                var instance = new MeshSubsetCombineUtility.MeshInstance();
                instance.meshInstanceID = mesh.GetInstanceID();
                instance.transform = toRoot * filter.transform.localToWorldMatrix;
                instance.lightmapTilingOffset = renderer.lightmapTilingOffset;
                meshes.Add(instance);

                Material[] materials = renderer.sharedMaterials;
                int subMeshCount = mesh.subMeshCount;
                if (materials.Length > subMeshCount)
                {
                    Debug.LogWarning("Static batching: " + gameObject.name + " has " + materials.Length +
                                     " materials but its mesh only " + subMeshCount +
                                     " submeshes; the extra materials are dropped.");
                    var trimmed = new Material[subMeshCount];
                    for (int i = 0; i < subMeshCount; ++i)
                        trimmed[i] = renderer.sharedMaterials[i];
                    renderer.sharedMaterials = trimmed;
                    materials = trimmed;
                }

                for (int s = 0; s < System.Math.Min(materials.Length, subMeshCount); ++s)
                {
                    var submesh = new MeshSubsetCombineUtility.SubMeshInstance();
                    submesh.meshInstanceID = mesh.GetInstanceID();
                    submesh.vertexOffset = verticesInBatch;
                    submesh.gameObjectInstanceID = gameObject.GetInstanceID();
                    submesh.subMeshIndex = s;
                    submesh.transform = instance.transform;
                    submeshes.Add(submesh);
                    submeshObjects.Add(gameObject);
                }
                verticesInBatch += vertexCount;
            }
            BuildBatch(meshes, submeshes, submeshObjects, rootTransform, batchIndex);
        }

        static void BuildBatch(List<MeshSubsetCombineUtility.MeshInstance> meshes,
                               List<MeshSubsetCombineUtility.SubMeshInstance> submeshes,
                               List<GameObject> submeshObjects, Transform rootTransform, int batchIndex)
        {
            // A lone mesh keeps its own mesh.
            if (meshes.Count < 2)
                return;
            MeshSubsetCombineUtility.MeshInstance[] meshArray = meshes.ToArray();
            MeshSubsetCombineUtility.SubMeshInstance[] submeshArray = submeshes.ToArray();
            string name = kCombinedMeshPrefix + (rootTransform != null ? rootTransform.name : kNoRootName) +
                          kCombinedMeshSuffix;
            if (batchIndex > 0)
                name += kBatchSeparator + (batchIndex + 1);

            Mesh combined = StaticBatchingUtility.InternalCombineVertices(meshArray, name);
            StaticBatchingUtility.InternalCombineIndices(submeshArray, combined);
            for (int i = 0; i < submeshArray.Length; ++i)
            {
                GameObject gameObject = submeshObjects[i];
                var filter = (MeshFilter)gameObject.GetComponent(typeof(MeshFilter));
                filter.sharedMesh = combined;
                Renderer renderer = filter.renderer;
                renderer.SetSubsetIndex(submeshArray[i].subMeshIndex, i);
                renderer.staticBatchRootTransform = rootTransform;
                renderer.enabled = false;
                renderer.enabled = true;
            }
        }

        internal static Renderer MeshRendererOf(GameObject gameObject)
        {
            if (gameObject == null)
                return null;
            var filter = gameObject.GetComponent(typeof(MeshFilter)) as MeshFilter;
            return filter != null ? filter.renderer : null;
        }

        internal static int MaterialKey(Renderer renderer)
        {
            if (renderer == null)
                return 0;
            Material material = renderer.sharedMaterial;
            return material != null ? material.GetInstanceID() : 0;
        }

        internal static int LightmapKey(Renderer renderer)
        {
            return renderer != null ? renderer.lightmapIndex : -1;
        }
    }

    // Groups game objects by their first material, then by lightmap.
    internal class BatchOrderComparer : IComparer
    {
        public int Compare(object a, object b)
        {
            if (ReferenceEquals(a, b))
                return 0;
            Renderer ra = StaticBatchCombiner.MeshRendererOf(a as GameObject);
            Renderer rb = StaticBatchCombiner.MeshRendererOf(b as GameObject);
            int result = StaticBatchCombiner.MaterialKey(ra).CompareTo(StaticBatchCombiner.MaterialKey(rb));
            if (result == 0)
                result = StaticBatchCombiner.LightmapKey(ra).CompareTo(StaticBatchCombiner.LightmapKey(rb));
            return result;
        }
    }
}
