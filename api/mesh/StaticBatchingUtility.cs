using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Combines the meshes of game objects that never move, so they draw as one.
    public sealed class StaticBatchingUtility
    {
        // The root and every game object below it (the whole scene for null).
        public static void Combine(GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.Combine(staticBatchRoot, false);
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
