#include "engine/mesh/MeshCollisionCache.h"

#include "engine/player/InstalledInterfaces.h"

namespace Orvex
{
platform::physics::CollisionMesh* MeshCollisionCache::Get(ICollisionMesh& source, bool convex)
{
    platform::physics::CollisionMesh*& slot = convex ? m_Convex : m_Triangles;
    if (slot == nullptr)
    {
        if (IPhysics* physics = GetIPhysics())
        {
            Matrix4x4f identity;
            identity.SetIdentity();
            slot = physics->CookAndCreateMesh(source, convex, identity, 0);
        }
    }
    return slot;
}

void MeshCollisionCache::MarkDirty()
{
    if (HoldsMeshes())
        m_Dirty = true;
}

void MeshCollisionCache::Release()
{
    if (IPhysics* physics = GetIPhysics())
    {
        if (m_Triangles != nullptr)
            physics->ReleaseTriangleMesh(m_Triangles);
        if (m_Convex != nullptr)
            physics->ReleaseConvexMesh(m_Convex);
    }
    m_Triangles = nullptr;
    m_Convex = nullptr;
}

} // namespace Orvex
