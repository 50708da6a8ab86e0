/*
 * Keeps a triangle and a convex physics mesh for one source mesh, filled by either of two routes.
 * Get cooks a missing form on the spot, while Prepare cooks to streams that AwakeFromLoad later
 * turns into meshes. Both routes need IPhysics and leave the pointers alone without it; Release
 * clears them even then.
 */
#include "engine/mesh/MeshCollisionCache.h"

#include "engine/player/InstalledInterfaces.h"

namespace Orvex
{
platform::physics::CollisionMesh* MeshCollisionCache::Get(ICollisionMesh& source, bool convex)
{
    // A reference to the member, so the cooked mesh is kept for the next call. A failed cook
    // leaves null there, and the next call cooks again.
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
        physics->DeleteStream(m_PreparedTriangles);
        physics->DeleteStream(m_PreparedConvex);
        if (m_Triangles != nullptr)
            physics->ReleaseTriangleMesh(m_Triangles);
        if (m_Convex != nullptr)
            physics->ReleaseConvexMesh(m_Convex);
    }
    m_Triangles = nullptr;
    m_Convex = nullptr;
    m_PreparedTriangles = nullptr;
    m_PreparedConvex = nullptr;
}

void MeshCollisionCache::Prepare(ICollisionMesh& source, int usageFlags)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // A form already held as a mesh or a stream is passed over, so a repeated call does not cook
    // it again.
    if ((usageFlags & kUsageTriangles) != 0 && m_Triangles == nullptr && m_PreparedTriangles == nullptr)
        m_PreparedTriangles = physics->CookMeshToStream(source, false);
    if ((usageFlags & kUsageConvex) != 0 && m_Convex == nullptr && m_PreparedConvex == nullptr)
        m_PreparedConvex = physics->CookMeshToStream(source, true);
}

void MeshCollisionCache::AwakeFromLoad(int mode)
{
    if (HoldsMeshes() && (mode & 1) == 0)
        m_Dirty = true;
    IPhysics* physics = GetIPhysics();
    // Streams wait for an awake with bit 2 while physics exists; mode 3 converts them without
    // marking the cache dirty.
    if ((mode & 2) == 0 || physics == nullptr)
        return;
    if (m_PreparedTriangles != nullptr)
    {
        m_Triangles = physics->CreateMeshFromStream(false, *m_PreparedTriangles);
        physics->DeleteStream(m_PreparedTriangles);
        m_PreparedTriangles = nullptr;
    }
    if (m_PreparedConvex != nullptr)
    {
        m_Convex = physics->CreateMeshFromStream(true, *m_PreparedConvex);
        physics->DeleteStream(m_PreparedConvex);
        m_PreparedConvex = nullptr;
    }
}

} // namespace Orvex
