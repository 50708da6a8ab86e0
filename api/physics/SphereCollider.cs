using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A sphere-shaped collider.
    public sealed class SphereCollider : Collider
    {
        public extern float radius
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
