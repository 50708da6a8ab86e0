using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A collider made of a mesh's triangles or of their convex hull.
    public sealed class MeshCollider : Collider
    {
        // The mesh the collider is built from; null for none.
        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool convex
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool smoothSphereCollisions
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
