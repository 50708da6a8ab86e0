using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Numbers from the engine's one seeded generator; there is no seed member.
    public sealed class Random
    {
        public static extern float value
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Both ends included, in either order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(float min, float max);

        // [min, max) when min < max, min when equal, (max, min] when min > max.
        public static int Range(int min, int max)
        {
            return RandomRangeInt(min, max);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int RandomRangeInt(int min, int max);
    }
}
