using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The main screen's size in pixels and its density, as the canvas
    // scaling reads them.
    public sealed class Screen
    {
        public static extern int width
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern int height
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // 0 when the device does not report it.
        public static extern float dpi
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
