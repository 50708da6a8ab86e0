using System.Collections.Generic;

namespace OrvexEngine
{
    // Collects the game objects static batching considers and hands them to
    // the batch combiner (StaticBatchCombiner).
    internal class InternalStaticBatchingUtility
    {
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
            StaticBatchCombiner.Combine(gos, staticBatchRoot);
        }
    }
}
