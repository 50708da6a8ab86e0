using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A capsule-shaped collider along one local axis (0 X, 1 Y, 2 Z).
    public sealed class CapsuleCollider : Collider
    {
        public Vector3 center
        {
            set { INTERNAL_set_center(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_center(ref Vector3 value);

        public extern float height
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int direction
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
