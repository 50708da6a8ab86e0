/*
 * Holds simple test geometry and cooks it into collision meshes on demand, caching one triangle
 * mesh and one convex mesh. Objects that use them sign up as users and are told before the cached
 * meshes are released. New geometry does not clear the cache, so it shows only after
 * DropCollisionData.
 */
#include "engine/physics/tests/support/StandInMesh.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/physics/MeshCooking.h"

#include <algorithm>

namespace Orvex
{
namespace physics_test
{
ORVEX_IMPLEMENT_CLASS(StandInMesh)

StandInMesh::~StandInMesh()
{
    DropCollisionData();
}

void StandInMesh::MakeCube()
{
    vertices.clear();
    // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    // Two triangles per face, wound so that their normals point outwards.
    subMeshes = {
        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5}};
    topologies = {0};
}

void StandInMesh::MakeSquare(float halfSize)
{
    vertices = {{-halfSize, 0, -halfSize}, {halfSize, 0, -halfSize}, {-halfSize, 0, halfSize}, {halfSize, 0, halfSize}};
    subMeshes = {{0, 2, 1, 1, 2, 3}};
    topologies = {0};
}

int StandInMesh::GetPrimitiveCount() const
{
    int count = 0;
    // Six indices make 2 triangles with topology 0, and 4 otherwise. The cast to int precedes the
    // subtraction, so short lists give 0 instead of wrapping.
    for (std::size_t i = 0; i < subMeshes.size(); ++i)
        count += topologies[i] == 0 ? static_cast<int>(subMeshes[i].size() / 3)
                                    : std::max(0, static_cast<int>(subMeshes[i].size()) - 2);
    return count;
}

platform::physics::CollisionMesh* StandInMesh::GetSharedCollisionMesh(bool convex)
{
    // A reference to the slot, so the assignment below fills the cache.
    platform::physics::CollisionMesh*& mesh = shared[convex ? 1 : 0];
    if (mesh == nullptr)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        mesh = CookAndCreateMesh(*this, convex, identity, 0);
    }
    return mesh;
}

void StandInMesh::AddCollisionUser(Object& user)
{
    if (std::find(users.begin(), users.end(), &user) == users.end())
        users.push_back(&user);
}

void StandInMesh::RemoveCollisionUser(Object& user)
{
    std::erase(users, &user);
}

void StandInMesh::DropCollisionData()
{
    // Works on a copy, since a user may remove itself while handling the message.
    const std::vector<Object*> told = users;
    for (Object* user : told)
    {
        MessageData data;
        SendMessageToObject(*user, kDidModifyMeshDelete, data);
    }
    if (IPhysics* physics = GetIPhysics())
    {
        physics->ReleaseTriangleMesh(shared[0]);
        physics->ReleaseConvexMesh(shared[1]);
    }
    shared[0] = shared[1] = nullptr;
}

} // namespace physics_test
} // namespace Orvex
