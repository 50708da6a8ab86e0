/*
 * Manages the life of one library joint per component and, for anchored joints, scales the anchors
 * to body space. Load, enabling and anchor changes lead to ReCreate, which destroys the old joint
 * and calls the concrete CreateJoint if the component may have one. That method fills its own kind
 * of definition and passes it to FinalizeCreateJoint, which adds the bodies and shared settings.
 */
#include "engine/physics2d/Joint2D.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

namespace Orvex
{
template <class TransferFunction>
void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Joint2D)

void Joint2D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (mode == kAwakeDefault)
        ReCreate();
}

void Joint2D::Reset()
{
    Super::Reset();
    // The call is virtual, so a derived joint drops its saved state as well, such as the hinge's
    // reference angle.
    DestroyJoint(true);
    m_ConnectedRigidBody = nullptr;
    m_CollideConnected = false;
}

void Joint2D::Deactivate(DeactivateOperation operation)
{
    // Runs before the base call. When the argument is false, a hinge keeps its reference angle for
    // the next activation.
    DestroyJoint(operation == 2 || operation == kDeactivateDestroyingGameObject);
    Super::Deactivate(operation);
}

void Joint2D::AddToManager()
{
    ReCreate();
}

void Joint2D::RemoveFromManager()
{
    DestroyJoint(false);
}

void Joint2D::ReCreate()
{
    // Destroys even when no new joint may follow, so a disabled or inactive component ends up
    // without one. Passing false lets a derived class save state from the old joint first.
    DestroyJoint(false);
    if (GetGameObjectPtr() != nullptr && IsActiveInHierarchy() && GetEnabled())
        CreateJoint();
}

void Joint2D::DestroyJoint(bool)
{
    if (m_Joint == nullptr)
        return;
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    // Cleared even without a world, so a second call does nothing and GetJoint never returns the
    // destroyed joint.
    m_Joint = nullptr;
}

Rigidbody2D* Joint2D::GetConnectedRigidbody() const
{
    // Looked up by instance ID on each call, and the class is checked before the cast; an ID that
    // finds nothing gives null, which callers treat as the ground.
    Object* object = InstanceIDToObject(m_ConnectedRigidBody.GetInstanceID());
    return object != nullptr && object->IsDerivedFrom(kRigidbody2DClassID) ? static_cast<Rigidbody2D*>(object)
                                                                           : nullptr;
}

void Joint2D::SetConnectedRigidbody(Rigidbody2D* rigidbody)
{
    m_ConnectedRigidBody = rigidbody;
}

bool Joint2D::CanCreateJoint() const
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return false;
    const Rigidbody2D* connected = GetConnectedRigidbody();
    // No connected rigidbody is fine, as the ground takes its place. One on an inactive object
    // blocks the joint instead of falling back to the ground.
    return connected == nullptr || (connected->GetGameObjectPtr() != nullptr && connected->IsActiveInHierarchy());
}

b2Body* Joint2D::GetBodyA()
{
    auto* rigidbody = static_cast<Rigidbody2D*>(GetGameObject().QueryComponentExactClassID(kRigidbody2DClassID));
    if (rigidbody == nullptr)
        return nullptr;
    // Asks for the body first, so the joint doesn't rely on the rigidbody having been set up
    // before it.
    rigidbody->CreateBody();
    return rigidbody->GetBody();
}

b2Body* Joint2D::GetConnectedBody()
{
    if (Rigidbody2D* connected = GetConnectedRigidbody())
    {
        connected->CreateBody();
        return connected->GetBody();
    }
    return GetPhysics2DGroundBody();
}

void Joint2D::FinalizeCreateJoint(b2JointDef& definition)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return;
    b2Body* a = GetBodyA();
    b2Body* b = GetConnectedBody();
    b2World* world = GetPhysics2DWorld();
    // Without a rigidbody of its own the joint has nothing to hold.
    if (a == nullptr || b == nullptr || world == nullptr)
        return;
    // Happens when the connected rigidbody is the one on this game object. The library requires
    // two different bodies.
    if (a == b)
    {
        WarningStringObject(
            LogFormat("Cannot create 2D joint on '%s' as it connects to itself.\n", GetGameObject().GetName()).c_str(),
            GetInstanceID());
        return;
    }
    definition.bodyA = a;
    definition.bodyB = b;
    definition.collideConnected = m_CollideConnected;
    definition.userData.pointer = UserPointer(this);
    m_Joint = world->CreateJoint(&definition);
    // Creating a joint doesn't wake bodies in the library, and a sleeping pair would not react to
    // the new constraint.
    a->SetAwake(true);
    b->SetAwake(true);
}

template <class TransferFunction>
void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(AnchoredJoint2D)

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // One NaN or infinite component resets the whole anchor to zero, before it can reach the
    // solver.
    if (!IsFinite(m_Anchor))
        m_Anchor = Vector2f();
    if (!IsFinite(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector2f();
}

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f();
    m_ConnectedAnchor = Vector2f();
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    // The library joint took its anchors at creation, so a live one is rebuilt. Without one, the
    // value waits for the next CreateJoint.
    if (GetJoint() != nullptr)
        ReCreate();
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (GetJoint() != nullptr)
        ReCreate();
}

Vector2f AnchoredJoint2D::LocalAnchorA() const
{
    // Library bodies have no scale, so it is applied here: anchor (0.5, 1) at scale (2, 3) becomes
    // (1, 3).
    const Vector3f s = QueryTransform()->GetWorldScaleLossy();
    return Vector2f(m_Anchor.x * s.x, m_Anchor.y * s.y);
}

Vector2f AnchoredJoint2D::LocalAnchorB() const
{
    // Against the ground the scale stays 1 and the connected anchor is used as stored.
    Vector3f s(1.0f, 1.0f, 1.0f);
    if (const Rigidbody2D* connected = GetConnectedRigidbody(); connected != nullptr && connected->QueryTransform())
        s = connected->QueryTransform()->GetWorldScaleLossy();
    return Vector2f(m_ConnectedAnchor.x * s.x, m_ConnectedAnchor.y * s.y);
}

} // namespace Orvex
