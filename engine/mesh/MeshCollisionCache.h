#pragma once

// The physics meshes cooked from one Mesh, shared by every collider that
// uses the mesh unscaled: a triangle mesh and a convex mesh, each cooked
// through IPhysics on first request. A change of the mesh's positions or
// indices marks the cache dirty (when it holds a mesh), and colliders then
// cook copies of their own; the cached meshes stay until Release. A loaded
// mesh whose usage flags ask for it has its collision forms cooked to data
// first (Prepare) and made into physics meshes at its awake step.

namespace platform::physics
{
class CollisionMesh;
class Stream;
} // namespace platform::physics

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
    bool HoldsMeshes() const
    {
        return m_Triangles != nullptr || m_Convex != nullptr || m_PreparedConvex != nullptr ||
               m_PreparedTriangles != nullptr;
    }
    // Hands both meshes back to physics (without physics they went with it).
    void Release();
    // Usage flag bits: 4 cooks the triangle form to data, 2 the convex form.
    void Prepare(ICollisionMesh& source, int usageFlags);
    // An awake without the from-file bit (1) marks a filled cache dirty; with the
    // loading-thread bit (2) prepared data become physics meshes.
    void AwakeFromLoad(int mode);
    bool HoldsPreparedData() const { return m_PreparedConvex != nullptr || m_PreparedTriangles != nullptr; }

    static constexpr int kUsageTriangles = 4;
    static constexpr int kUsageConvex = 2;

private:
    platform::physics::CollisionMesh* m_Convex = nullptr;
    platform::physics::CollisionMesh* m_Triangles = nullptr;
    platform::physics::Stream* m_PreparedConvex = nullptr;
    platform::physics::Stream* m_PreparedTriangles = nullptr;
    bool m_Dirty = false;
};

} // namespace Orvex
