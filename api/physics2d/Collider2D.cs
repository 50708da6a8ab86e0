using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The base of the 2D colliders.
    public class Collider2D : Behaviour
    {
        // The rigidbody whose body carries this collider's shape; null when the
        // collider has no shape or hangs on the static world.
        public extern Rigidbody2D attachedRigidbody
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Used from the next time the collider's shape is built.
        public extern PhysicsMaterial2D sharedMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
