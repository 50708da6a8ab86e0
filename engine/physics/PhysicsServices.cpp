/*
 * Puts the physics functions behind the engine's physics interface and installs that object
 * together with the segment raycaster. The interface object holds no state: its calls go on to
 * rigidbodies, colliders, the cooking functions or the kit's SDK, which is looked up at each call.
 * Installing removes an earlier pair first, so it can be repeated.
 */
#include "engine/physics/PhysicsServices.h"

#include "engine/physics/MemoryStream.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshCooking.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/SegmentRaycast.h"
#include "engine/player/InstalledInterfaces.h"
#include "platform/physics/Actor.h"
#include "platform/physics/HeightField.h"
#include "platform/physics/Sdk.h"

namespace Orvex
{
namespace
{
using platform::physics::CollisionMesh;
using platform::physics::HeightField;
using platform::physics::HeightFieldDesc;
using platform::physics::Stream;

class PhysicsModule final : public IPhysics
{
public:
    // Writes the same four values that GetRigidbodyState reads, so a state read from one body can
    // be applied to it later or to another.
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override
    {
        body.SetPosition(state.position);
        body.SetRotation(state.rotation);
        body.SetVelocity(state.velocity);
        body.SetAngularVelocity(state.angularVelocity);
    }
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) override
    {
        state.position = body.GetPosition();
        state.rotation = body.GetRotation();
        state.velocity = body.GetVelocity();
        state.angularVelocity = body.GetAngularVelocity();
    }
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override { return body.GetVelocity(); }
    Vector3f GetGravity() override
    {
        const PhysicsManager* manager = GetPhysicsManager();
        return manager != nullptr ? manager->GetGravity() : Vector3f();
    }
    CollisionMesh* CreateMeshFromStream(bool convex, Stream& stream) override
    {
        // The Orvex:: qualifier is needed: the bare name would find this method first and call it
        // again without end. The cooking calls below are qualified for the same reason.
        return Orvex::CreateMeshFromStream(convex, stream);
    }
    void ReleaseTriangleMesh(CollisionMesh* mesh) override
    {
        // Does nothing for a null mesh, or once CleanupPhysics has cleared the SDK pointer, so a
        // mesh owner may call this after the kit has shut down.
        if (mesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->ReleaseTriangleMesh(*mesh);
    }
    void ReleaseConvexMesh(CollisionMesh* mesh) override
    {
        if (mesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->ReleaseConvexMesh(*mesh);
    }
    HeightField* CreateNxHeightField(const HeightFieldDesc& desc) override
    {
        // Null also means that the kit is not running, so callers must test the result.
        return GetPhysicsSDK() != nullptr ? GetPhysicsSDK()->CreateHeightField(desc) : nullptr;
    }
    void ReleaseHeightField(HeightField* field) override
    {
        if (field != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->ReleaseHeightField(*field);
    }
    void SetCapsuleHeight(CapsuleCollider& collider, float height) override { collider.SetHeight(height); }
    int GetColliderMaterial(Collider& collider) override { return collider.GetMaterialInstanceID(); }
    int GetMeshColliderMesh(MeshCollider& collider) override { return collider.GetSharedMesh(); }
    bool CookMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags,
                  Stream& stream) override
    {
        return Orvex::CookMesh(mesh, convex, transform, transformFlags, stream);
    }
    CollisionMesh* CookAndCreateMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform,
                                     int transformFlags) override
    {
        return Orvex::CookAndCreateMesh(mesh, convex, transform, transformFlags);
    }
    Stream* CookMeshToStream(ICollisionMesh& mesh, bool convex) override
    {
        return Orvex::CookMeshToStream(mesh, convex);
    }
    // The stream must have been created with new; a null stream is ignored by delete.
    void DeleteStream(Stream* stream) override { delete stream; }
};

PhysicsModule* g_Module = nullptr;
SegmentRaycast* g_Raycast = nullptr;
} // namespace

void InstallPhysicsServices()
{
    RemovePhysicsServices();
    g_Module = new PhysicsModule();
    g_Raycast = new SegmentRaycast();
    SetIPhysics(g_Module);
    SetRaycastInterface(g_Raycast);
}

void RemovePhysicsServices()
{
    // The pointer is cleared only while it still refers to this object; an implementation that
    // someone else has set since then stays installed.
    if (GetIPhysics() == g_Module)
        SetIPhysics(nullptr);
    if (GetRaycastInterface() == g_Raycast)
        SetRaycastInterface(nullptr);
    // Both objects are deleted only after their pointers are withdrawn, so the interface getters
    // do not hand out a deleted one.
    delete g_Module;
    delete g_Raycast;
    g_Module = nullptr;
    g_Raycast = nullptr;
}

} // namespace Orvex
