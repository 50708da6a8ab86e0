using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The scene's lightmaps.
    public sealed class LightmapSettings : Object
    {
        // Replaces the list; null empties it, a null element raises.
        public static extern LightmapData[] lightmaps
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
