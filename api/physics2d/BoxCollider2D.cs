using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A rectangle in the object's local 2D space.
    public sealed class BoxCollider2D : Collider2D
    {
        // Each component is raised to at least 0.0001; the shape is rebuilt.
        public Vector2 size
        {
            set { INTERNAL_set_size(ref value); }
        }

        public Vector2 center
        {
            set { INTERNAL_set_center(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_size(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_center(ref Vector2 value);
    }
}
