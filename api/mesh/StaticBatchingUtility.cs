using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Combines the meshes of game objects that never move, so they draw as one.
    public sealed class StaticBatchingUtility
    {
        // The root and every game object below it (the whole scene for null).
        public static void Combine(GameObject staticBatchRoot)
        {
            Object[] all = Object.FindObjectsOfType(typeof(GameObject));
            var kept = new System.Collections.Generic.List<GameObject>();
            Transform root = staticBatchRoot != null ? staticBatchRoot.transform : null;
            foreach (Object found in all)
            {
                var gameObject = found as GameObject;
                if (gameObject == null)
                    continue;
                if (root != null && !gameObject.transform.IsChildOf(root))
                    continue;
                kept.Add(gameObject);
            }
            StaticBatchCombiner.Combine(kept.ToArray(), staticBatchRoot);
        }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            StaticBatchCombiner.Combine(gos, staticBatchRoot);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Mesh InternalCombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes,
                                                            string meshName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalCombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes,
                                                           Mesh combinedMesh);
    }
}
