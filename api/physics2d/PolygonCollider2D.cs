using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A collider outlined by closed paths (concave paths and holes allowed).
    public sealed class PolygonCollider2D : Collider2D
    {
        // Replaces the outline with one path; fewer than 3 points give no shape.
        public extern Vector2[] points
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
