#pragma once

// The physics meshes cooked from one Mesh, shared by every collider that
// uses the mesh unscaled: a triangle mesh and a convex mesh, each cooked
// through IPhysics on first request. A change of the mesh's positions or
// indices marks the cache dirty (when it holds a mesh), and colliders then
// cook copies of their own; the cached meshes stay until Release.

namespace platform::physics
{
class CollisionMesh;
}

namespace Orvex
{
class ICollisionMesh;

class MeshCollisionCache
{
public:
    MeshCollisionCache() = default;
    MeshCollisionCache(const MeshCollisionCache&) = delete;
    MeshCollisionCache& operator=(const MeshCollisionCache&) = delete;

    // The cached mesh of that kind, cooked from source now when there is none;
    // null without physics or when cooking fails.
    platform::physics::CollisionMesh* Get(ICollisionMesh& source, bool convex);
    void MarkDirty();
    bool IsDirty() const { return m_Dirty; }
    bool HoldsMeshes() const { return m_Triangles != nullptr || m_Convex != nullptr; }
    // Hands both meshes back to physics (without physics they went with it).
    void Release();

private:
    platform::physics::CollisionMesh* m_Convex = nullptr;
    platform::physics::CollisionMesh* m_Triangles = nullptr;
    bool m_Dirty = false;
};

} // namespace Orvex
