using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A loaded sprite's geometry, read only.
    public sealed class Sprite : Object
    {
        public extern Rect rect
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float pixelsPerUnit
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Texture2D texture
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Raises for a sprite packed tightly rather than as a rectangle.
        public extern Rect textureRect
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Vector4 border
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
