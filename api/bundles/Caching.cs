using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The cache of downloaded asset bundles.
    public static class Caching
    {
        // True when the cache folder was deleted.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CleanCache();
    }
}
