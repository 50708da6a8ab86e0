#pragma once

// A mesh asset for the physics tests: vertices and sub-meshes given by the
// test, its shared cooked meshes cooked on first use, its collision users
// told when it drops its collision data.

#include "engine/core/object/Object.h"
#include "engine/player/InstalledInterfaces.h"

#include <vector>

namespace Orvex
{
namespace physics_test
{
class StandInMesh : public Object, public ICollisionMesh
{
    ORVEX_OBJECT_CLASS(StandInMesh, Object, 220)
public:
    StandInMesh(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    ~StandInMesh() override;
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

    // A unit cube centred on the origin (12 triangles), or a flat square of the given half size.
    void MakeCube();
    void MakeSquare(float halfSize);
    // Sends "OnDidModifyMeshDelete" to the users and releases the shared cooked meshes.
    void DropCollisionData();

    int GetCollisionMeshInstanceID() const override { return GetInstanceID(); }
    bool IsReadable() const override { return readable; }
    int GetCollisionVertexCount() const override { return static_cast<int>(vertices.size()); }
    void GetVertices(std::vector<Vector3f>& out) const override { out = vertices; }
    int GetCollisionSubMeshCount() const override { return static_cast<int>(subMeshes.size()); }
    int GetSubMeshTopology(int subMesh) const override { return topologies[subMesh]; }
    void GetSubMeshIndices(int subMesh, std::vector<std::uint32_t>& out) const override { out = subMeshes[subMesh]; }
    int GetPrimitiveCount() const override;
    void CleanTriangles(std::vector<std::uint32_t>&) const override {}
    platform::physics::CollisionMesh* GetSharedCollisionMesh(bool convex) override;
    bool ForbidsSharedCollisionMesh() const override { return forbidSharing; }
    void AddCollisionUser(Object& user) override;
    void RemoveCollisionUser(Object& user) override;

    std::vector<Vector3f> vertices;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    std::vector<int> topologies;
    bool readable = true;
    bool forbidSharing = false;
    platform::physics::CollisionMesh* shared[2] = {nullptr, nullptr}; // triangles, convex
    std::vector<Object*> users;
};

} // namespace physics_test
} // namespace Orvex
