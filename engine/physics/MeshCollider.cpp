/*
 * Builds the kit shape from a mesh asset and tracks who must release the cooked mesh behind it.
 * CreateShape resolves the asset, borrows or cooks a kit mesh, joins the asset's user list and
 * hands over to DescribeAndCreate. Cleanup undoes all of that, while ReCreate replaces just the
 * shape and keeps the mesh. m_UsesSharedMesh decides whether the mesh is released here, so it must
 * describe the current shape's mesh until Cleanup has run.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/MeshCooking.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/player/InstalledInterfaces.h"
#include "platform/physics/Actor.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Sdk.h"
#include "platform/physics/Shape.h"

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr int kAnyScale = kUniformScaleKind | kNonUniformScaleKind;
} // namespace

// Null for ID 0, for an ID with no object and for an object that doesn't implement ICollisionMesh.
ICollisionMesh* MeshReference::Resolve() const
{
    return m_InstanceID != 0 ? dynamic_cast<ICollisionMesh*>(InstanceIDToObject(m_InstanceID)) : nullptr;
}

// Runs here because the base destructor can no longer reach this class's override, which releases
// the private mesh.
MeshCollider::~MeshCollider()
{
    MeshCollider::Cleanup();
}

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

ORVEX_IMPLEMENT_CLASS(MeshCollider)

void MeshCollider::InitializeClass()
{
    // Drops the shape and the user entry when the message about the mesh's deletion arrives.
    RegisterMessageHandler<MeshCollider, &MeshCollider::Cleanup>(kDidModifyMeshDelete);
}

void MeshCollider::LeaveMeshUsers()
{
    if (m_UserOf != nullptr)
        m_UserOf->RemoveCollisionUser(*this);
    m_UserOf = nullptr;
}

void MeshCollider::Cleanup()
{
    LeaveMeshUsers();
    if (m_Shape == nullptr)
        return;
    // Mesh and type are read first, since the shape is gone after Collider::Cleanup. The mesh is
    // released last, once the shape no longer refers to it.
    CollisionMesh* mesh = m_Shape->GetMesh();
    const bool convex = m_Shape->GetType() == ShapeType::kConvex;
    Collider::Cleanup();
    Sdk* sdk = GetPhysicsSDK();
    if (!m_UsesSharedMesh && mesh != nullptr && sdk != nullptr)
    {
        if (convex)
            sdk->ReleaseConvexMesh(*mesh);
        else
            sdk->ReleaseTriangleMesh(*mesh);
    }
}

void MeshCollider::CreateShape(Rigidbody* ignore)
{
    // Must precede the change of m_UsesSharedMesh below, as Cleanup reads it to decide the fate of
    // the old mesh.
    if (m_Shape != nullptr)
        Cleanup();
    ICollisionMesh* mesh = m_Mesh.Resolve();
    if (mesh == nullptr)
    {
        m_BuiltFromMesh = 0;
        return;
    }
    // Recorded before the early returns below, so SetSharedMesh treats an empty mesh as already
    // handled.
    m_BuiltFromMesh = m_Mesh.GetInstanceID();
    if (mesh->GetCollisionVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;

    Matrix4x4f scale;
    Transform* transform = QueryTransform();
    const int type = transform != nullptr ? transform->GetResidualScaleMatrix(scale) : 0;
    CollisionMesh* kitMesh = nullptr;
    if ((type & kAnyScale) != 0 || mesh->ForbidsSharedCollisionMesh())
    {
        m_UsesSharedMesh = false;
        // A private copy can also be needed without scale, when the mesh forbids sharing; it is
        // then cooked at identity.
        if ((type & kAnyScale) == 0)
            scale.SetIdentity();
        kitMesh = CookAndCreateMesh(*mesh, m_Convex, scale, type);
    }
    else
    {
        m_UsesSharedMesh = true;
        kitMesh = mesh->GetSharedCollisionMesh(m_Convex);
    }
    if (kitMesh == nullptr)
        return;
    // A refused shape can leave the old entry behind, because Cleanup isn't called without a
    // shape. Leaving first keeps this collider in one list at a time.
    LeaveMeshUsers();
    mesh->AddCollisionUser(*this);
    m_UserOf = mesh;
    DescribeAndCreate(*kitMesh, ignore);
}

void MeshCollider::DescribeAndCreate(CollisionMesh& mesh, Rigidbody* ignore)
{
    ShapeDesc desc;
    desc.type = m_Convex ? ShapeType::kConvex : ShapeType::kMesh;
    desc.mesh = &mesh;
    desc.meshFlags = m_SmoothSphereCollisions ? std::uint32_t(kMeshSmoothSphereCollisions) : 0u;
    CompleteShapeCreation(desc, true, ignore);
    // A shape the scene refused leaves a private mesh nobody uses.
    if (m_Shape == nullptr && !m_UsesSharedMesh && mesh.GetReferenceCount() == 0 && GetPhysicsSDK() != nullptr)
    {
        if (mesh.IsConvex())
            GetPhysicsSDK()->ReleaseConvexMesh(mesh);
        else
            GetPhysicsSDK()->ReleaseTriangleMesh(mesh);
    }
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    // A private mesh outlives the shape: it is released only by Cleanup.
    CollisionMesh* mesh = m_Shape->GetMesh();
    // The base version is called on purpose: MeshCollider::Cleanup would also release the private
    // mesh that is reused below and leave the user list.
    Collider::Cleanup();
    if (mesh != nullptr)
        DescribeAndCreate(*mesh, nullptr);
}

void MeshCollider::ScaleChanged()
{
    CreateShape(nullptr);
}

void MeshCollider::TransformChanged(int mask)
{
    // A new parent matters here just when it puts the collider under a different rigidbody; the
    // shape then has to move to another actor, though its mesh still fits.
    if (m_Shape != nullptr && (mask & kParentChanged) != 0 && GetRigidbody() != FindAttachingRigidbody(nullptr))
        ReCreate();
    // Also reached when ReCreate failed to make a shape. A newly built shape needs none of the
    // pose updates below.
    if (m_Shape == nullptr)
    {
        GameObject* gameObject = GetGameObjectPtr();
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled())
            CreateShape(nullptr);
        return;
    }
    if (Rigidbody* body = GetRigidbody())
    {
        Pose relative;
        if (ComputeRelativePose(*body->QueryTransform(), relative))
            m_Shape->SetLocalPose(relative);
        // A collider on a child object shifts the body's mass distribution when it moves; one on
        // the body's own object does so just by scaling.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & kScaleChanged) != 0)
            RefreshRigidbodyMass();
    }
    else
    {
        UpdateStaticPose();
    }
    // Scale is baked into the cooked vertices, so moving the shape isn't enough and it is rebuilt.
    if (mask & kScaleChanged)
        ScaleChanged();
}

void MeshCollider::SetSharedMesh(int meshInstanceID)
{
    // Compares with the mesh last built from, not with m_Mesh, so a reference changed by loading
    // is still noticed when AwakeAfterLoad passes it in.
    if (meshInstanceID == m_BuiltFromMesh)
        return;
    m_Mesh.SetUnresolvedInstanceID(meshInstanceID);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        CreateShape(nullptr);
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    if (m_Shape != nullptr)
        CreateShape(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        CreateShape(nullptr);
}

// Brings a live shape in line with freshly loaded fields. Each rebuild applies all of them, so if
// convex and smoothing both changed, the first rebuild normally makes the later checks find no
// difference. The shape is tested again because a rebuild may leave none.
void MeshCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        if (m_Convex != (m_Shape->GetType() == ShapeType::kConvex))
            CreateShape(nullptr);
        if (m_Shape != nullptr &&
            ((m_Shape->GetMeshFlags() & kMeshSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
            CreateShape(nullptr);
        SetSharedMesh(m_Mesh.GetInstanceID());
    }
    Super::AwakeAfterLoad(mode);
}

// Sets the switches without rebuilding a live shape here.
void MeshCollider::Reset()
{
    Super::Reset();
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

} // namespace Orvex
