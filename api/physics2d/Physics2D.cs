using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Script entry to the 2D world's queries.
    public static class Physics2D
    {
        // Every layer except the built-in "Ignore Raycast" layer (2).
        private const int kDefaultRaycastLayers = -5;

        public static RaycastHit2D[] GetRayIntersectionAll(Ray ray)
        {
            return GetRayIntersectionAll(ray, float.PositiveInfinity, kDefaultRaycastLayers);
        }

        public static RaycastHit2D[] GetRayIntersectionAll(Ray ray, float distance)
        {
            return GetRayIntersectionAll(ray, distance, kDefaultRaycastLayers);
        }

        // The 2D colliders a 3D ray meets, each at the depth of its object,
        // nearest first; positive infinity counts as 100000. Never null.
        public static RaycastHit2D[] GetRayIntersectionAll(Ray ray, float distance, int layerMask)
        {
            return INTERNAL_CALL_GetRayIntersectionAll(ref ray, distance, layerMask);
        }

        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results)
        {
            return GetRayIntersectionNonAlloc(ray, results, float.PositiveInfinity, kDefaultRaycastLayers);
        }

        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance)
        {
            return GetRayIntersectionNonAlloc(ray, results, distance, kDefaultRaycastLayers);
        }

        // As GetRayIntersectionAll, written into the caller's array from index
        // 0 (at most its length); returns how many were written.
        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance, int layerMask)
        {
            return INTERNAL_CALL_GetRayIntersectionNonAlloc(ref ray, results, distance, layerMask);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern RaycastHit2D[] INTERNAL_CALL_GetRayIntersectionAll(ref Ray ray, float distance, int layerMask);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_GetRayIntersectionNonAlloc(ref Ray ray, RaycastHit2D[] results,
                                                                            float distance, int layerMask);
    }
}
