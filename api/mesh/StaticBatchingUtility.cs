namespace OrvexEngine
{
    // Combines the meshes of game objects that never move, so they draw as one.
    public sealed class StaticBatchingUtility
    {
        // Every game object under root (all of the scene for null).
        public static void Combine(GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.Combine(staticBatchRoot, false);
        }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.Combine(gos, staticBatchRoot);
        }
    }
}
