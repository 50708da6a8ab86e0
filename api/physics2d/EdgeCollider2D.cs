using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // An open chain of line segments.
    public sealed class EdgeCollider2D : Collider2D
    {
        // At least two points; fewer log an error and keep the old chain.
        public extern Vector2[] points
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
