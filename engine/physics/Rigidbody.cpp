/*
 * Keeps a body's settings in fields and mirrors them in a kit actor whenever one exists. The actor
 * sits in the main scene while the game object is active and in the persistent scene otherwise;
 * changing scene means saving its state, releasing it and creating it again, with its colliders
 * cleaned up before and rebuilt after the release. A first actor is filled from the fields
 * instead. Transform changes reach the actor through messages, while forces and velocities go
 * straight to it and are dropped when there is none.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Shape.h"

#include <vector>

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr float kWakeCounter = 0.4f;

// Returns a copy because callers clean up or recreate colliders while walking the list, which
// changes the actor's own shapes. Shapes without userData are left out.
std::vector<Collider*> CollidersOf(Actor& actor)
{
    std::vector<Collider*> colliders;
    for (int i = 0; i < actor.GetShapeCount(); ++i)
        if (auto* collider = static_cast<Collider*>(actor.GetShape(i)->userData))
            colliders.push_back(collider);
    return colliders;
}
} // namespace

Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode)
{
}

Rigidbody::~Rigidbody()
{
    // The body is going away, so its colliders are cleaned up but not rebuilt.
    ReleaseActor(false);
}

template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_Drag, "m_Drag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // Pads the stream after the small fields, so that the integers that follow start at an aligned
    // offset.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

ORVEX_IMPLEMENT_CLASS(Rigidbody)

void Rigidbody::InitializeClass()
{
    RegisterMessageHandler<Rigidbody, &Rigidbody::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<Rigidbody, &Rigidbody::OnAnimatorMove>(kAnimatorMoveBuiltin, kMessageAnimatorMove);
}

// Creates the actor, or moves it to the scene that fits the active state. The kit actor belongs to
// one scene, so a move is a release followed by a new creation.
void Rigidbody::CreateActor(bool active)
{
    // An actor already in the right scene is kept, so waking the component again does not disturb
    // its motion.
    if (m_Actor != nullptr && active == m_InMainScene)
        return;
    Scene* scene = active ? GetMainScene() : GetPersistentScene();
    if (scene == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManager();
    BodyDesc body;
    body.wakeUpCounter = kWakeCounter;
    body.solverIterationCount = static_cast<std::uint32_t>(manager ? manager->GetSolverIterationCount() : 6);
    if (m_Actor != nullptr)
    {
        // The state has to be saved before ReleaseActor destroys its source; this carries the
        // motion over to the new actor.
        m_Actor->SaveBodyToDesc(body);
        ReleaseActor(true);
    }
    else
    {
        // The descriptor has no shapes from which to derive mass properties, so mass and inertia
        // are given outright.
        body.massSpaceInertia = {1.0f, 1.0f, 1.0f};
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        if (!m_UseGravity)
            body.flags |= kBodyDisableGravity;
        if (m_IsKinematic)
            body.flags |= kBodyKinematic;
        // The mask keeps other bits of m_Constraints from switching on unrelated body flags.
        body.flags |= static_cast<std::uint32_t>(m_Constraints) & kBodyFrozen;
    }
    ActorDesc desc;
    desc.body = &body;
    desc.userData = this;
    m_Actor = scene->CreateActor(desc);
    // Set before the calls below, since WantedMessagesChanged and UpdateInterpolationEntry both
    // test it.
    m_InMainScene = active;
    if (m_Actor == nullptr)
        return;
    if (active)
    {
        if (GameObject* gameObject = GetGameObjectPtr())
            WantedMessagesChanged(gameObject->GetWantedMessages());
        if (QueryTransform() != nullptr)
            SetPoseFromTransform();
    }
    UpdateInterpolationEntry();
}

// Destroys the actor and resets what depended on it. With recreateColliders set, the colliders
// that were attached get new shapes afterwards.
void Rigidbody::ReleaseActor(bool recreateColliders)
{
    if (m_Actor != nullptr && GetPhysicsSDK() != nullptr)
    {
        // Collected first, because the links from actor to collider run through the shapes that
        // Cleanup takes away.
        const std::vector<Collider*> colliders = CollidersOf(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        m_Actor->GetScene().ReleaseActor(*m_Actor);
        m_Actor = nullptr;
        // m_Actor is already null at this point, so a collider that consults this body during its
        // rebuild does not meet the released actor.
        if (recreateColliders)
            for (Collider* collider : colliders)
                collider->RebuildShapeExcluding(this);
    }
    // Also covers a physics SDK that is already gone: the pointer is then dropped without calling
    // into the kit.
    m_Actor = nullptr;
    // With no actor left, this deletes the interpolation entry.
    UpdateInterpolationEntry();
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_DepthNode.RemoveFromList();
}

void Rigidbody::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    CreateActor(active);
    // CreateActor may have kept an existing actor that knows nothing of newly loaded values, so
    // when the lowest bit of mode is clear the fields are pushed through the setters.
    if ((mode & 1) == 0 && m_Actor != nullptr)
    {
        const bool kinematic = m_IsKinematic;
        m_IsKinematic = !kinematic;
        SetIsKinematic(kinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        // Argument and field are equal here, so no constraint counts as released and this call
        // does not wake the body.
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationEntry();
    // Has to come after SetIsKinematic, which clears m_TransformDriven; in the reverse order a
    // kinematic body would lose the mark set here.
    if (active && m_Actor != nullptr)
        SetPoseFromTransform();
    if (!m_IsKinematic)
        m_TransformDriven = false;
    Transform* transform = QueryTransform();
    if ((mode & kAwakeActivated) != 0 && transform != nullptr)
    {
        // Sent once CreateActor has run, so that colliders reacting to it find the actor in place.
        MessageData empty;
        transform->BroadcastMessageToHierarchy(kForceRecreateCollider, empty);
    }
    PhysicsManager* manager = GetPhysicsManager();
    // Registration is limited to bodies in the main scene that have a transform to write to.
    // Deactivate and ReleaseActor take the node out of its list again.
    if (m_InMainScene && m_Actor != nullptr && manager != nullptr && transform != nullptr)
        m_WriteBackDepth = manager->RegisterRigidbodyDepth(transform->GetDepth(), m_DepthNode);
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    // When the whole game object is being destroyed, a move to the persistent scene would be
    // wasted work, as the destructor releases the actor anyway.
    if (operation != kDeactivateDestroyingGameObject)
        CreateActor(false);
    m_DepthNode.RemoveFromList();
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN is caught as well; m_Mass <= 1e-7f would be
    // false for it. Zero and negative masses also become 1e-7.
    if (!(m_Mass > 1e-7f))
        m_Mass = 1e-7f;
}

void Rigidbody::Reset()
{
    Super::Reset();
    m_Interpolate = kInterpolateNone;
    // Without an actor there is nothing to notify, so the defaults go straight into the fields;
    // otherwise the setters carry them to the kit too.
    if (m_Actor == nullptr)
    {
        m_Mass = 1.0f;
        m_AngularDrag = 0.05f;
        m_Drag = 0.0f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        return;
    }
    SetMass(1.0f);
    SetAngularDrag(0.05f);
    SetDrag(0.0f);
    SetConstraints(0);
    SetIsKinematic(false);
    SetUseGravity(true);
    SetCollisionDetectionMode(0);
    UpdateInterpolationEntry();
}

void Rigidbody::WantedMessagesChanged(int mask)
{
    if (m_Actor == nullptr || !m_InMainScene)
        return;
    // The stay test comes first, so a mask with both bits gives group 2, not 1.
    m_Actor->SetGroup(static_cast<std::uint16_t>((mask & kWantsCollisionStay)        ? 2
                                                 : (mask & kWantsCollisionEnterExit) ? 1
                                                                                     : 0));
}

// Keeps one rule: an entry exists just while interpolation is chosen, the actor is in the main
// scene and there is a manager. The body owns the entry. Calling this again without a change does
// nothing, so callers need not check before they call.
void Rigidbody::UpdateInterpolationEntry()
{
    PhysicsManager* manager = GetPhysicsManager();
    const bool wanted = m_Interpolate != kInterpolateNone && m_Actor != nullptr && m_InMainScene && manager;
    if (wanted && m_InterpolationEntry == nullptr)
    {
        m_InterpolationEntry = new InterpolationEntry();
        m_InterpolationEntry->body = this;
        manager->GetInterpolationList().PushFront(m_InterpolationEntry->node);
    }
    else if (!wanted && m_InterpolationEntry != nullptr)
    {
        delete m_InterpolationEntry;
        m_InterpolationEntry = nullptr;
    }
}

void Rigidbody::MarkTeleported()
{
    if (m_InterpolationEntry != nullptr)
        m_InterpolationEntry->teleported = true;
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // Automatic mode spreads the new mass over the shapes again, while manual mode changes the
    // number and leaves the centre of mass alone.
    if (m_AutomaticMass)
        RecomputeMassFromShapes();
    else
        m_Actor->SetMass(mass);
}

// Derives centre of mass and inertia from the attached shapes while keeping the total at m_Mass.
// It does nothing once SetCenterOfMass has been called.
void Rigidbody::RecomputeMassFromShapes()
{
    if (m_Actor == nullptr || !m_AutomaticMass)
        return;
    bool solid = false;
    for (int i = 0; i < m_Actor->GetShapeCount(); ++i)
    {
        Shape* shape = m_Actor->GetShape(i);
        const auto* collider = static_cast<const Collider*>(shape->userData);
        // Triggers and raycast colliders carry no mass; a shape with no collider behind it counts
        // as solid.
        if ((shape->GetFlags() & kShapeTrigger) == 0 &&
            (collider == nullptr || collider->GetClassID() != kRaycastColliderClassID))
            solid = true;
    }
    // Density 0 tells the kit to work from the given total mass instead.
    if (solid && m_Actor->UpdateMassFromShapes(0.0f, m_Mass))
        return;
    // With no solid shape, or if the kit cannot compute a result, the body is treated as centred
    // on its origin with unit inertia, so it still has valid mass properties.
    m_Actor->SetMass(m_Mass);
    m_Actor->SetCMassOffsetLocalPosition({0.0f, 0.0f, 0.0f});
    m_Actor->SetMassSpaceInertia({1.0f, 1.0f, 1.0f});
}

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    if (m_Actor != nullptr)
        m_Actor->SetCMassOffsetLocalPosition(ToKit(center));
    // Stops RecomputeMassFromShapes from overwriting the chosen centre when shapes or mass change
    // later.
    m_AutomaticMass = false;
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor != nullptr)
    {
        if (use)
        {
            m_Actor->ClearBodyFlag(kBodyDisableGravity);
            // A sleeping body is not simulated and would hang in place although gravity is back.
            // Switching gravity off needs no such push.
            m_Actor->WakeUp(kWakeCounter);
        }
        else
        {
            m_Actor->RaiseBodyFlag(kBodyDisableGravity);
        }
    }
    m_UseGravity = use;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(kBodyKinematic);
        else
            m_Actor->ClearBodyFlag(kBodyKinematic);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationEntry();
    // A change of mode drops the mark that the pose came from the transform, until
    // SetPoseFromTransform or OnTransformChanged sets it again.
    m_TransformDriven = false;
}

void Rigidbody::SetConstraints(int constraints)
{
    if (m_Actor != nullptr)
    {
        // Finds constraints that were set and are now released: going from binary 110 to 010
        // leaves 100, if kBodyFrozen covers that bit, and the body is woken so it can use its new
        // freedom. Adding constraints wakes nothing. This needs the old m_Constraints, which is
        // overwritten last.
        if ((m_Constraints & ~constraints & kBodyFrozen) != 0)
            m_Actor->WakeUp(kWakeCounter);
        // RaiseBodyFlag just adds bits, so the old ones must be cleared first or released
        // constraints would stay in force.
        m_Actor->ClearBodyFlag(kBodyFrozen);
        m_Actor->RaiseBodyFlag(static_cast<std::uint32_t>(constraints) & kBodyFrozen);
    }
    m_Constraints = constraints & static_cast<int>(kBodyFrozen);
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    if (mode == m_AppliedCollisionDetection)
        return;
    // Both fields are updated before the colliders are recreated, so the new shapes are built
    // under the new mode.
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    if (m_Actor != nullptr)
        for (Collider* collider : CollidersOf(*m_Actor))
            collider->ReCreate();
}

void Rigidbody::SetInterpolation(int mode)
{
    m_Interpolate = static_cast<std::uint8_t>(mode);
    UpdateInterpolationEntry();
}

void Rigidbody::SetPoseFromTransform()
{
    Transform* transform = QueryTransform();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    const Pose pose = ToKit(transform->GetPosition(), transform->GetRotation());
    m_Actor->SetGlobalPose(pose);
    if (m_IsKinematic)
    {
        // Moves the kinematic target to the same pose, so that an earlier target does not pull the
        // body away in the next step. Dynamic bodies have no such target.
        m_Actor->MoveGlobalPose(pose);
        m_TransformDriven = true;
    }
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        // Position and kinematic target are set together, as in SetPoseFromTransform, but the pose
        // now comes from the caller, so m_TransformDriven is cleared.
        m_Actor->SetGlobalPosition(ToKit(position));
        m_Actor->MoveGlobalPosition(ToKit(position));
        m_TransformDriven = false;
        return;
    }
    MarkTeleported();
    m_Actor->SetGlobalPosition(ToKit(position));
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        m_Actor->SetGlobalOrientation(ToKit(rotation));
        m_Actor->MoveGlobalOrientation(ToKit(rotation));
        m_TransformDriven = false;
        return;
    }
    MarkTeleported();
    m_Actor->SetGlobalOrientation(ToKit(rotation));
}

Vector3f Rigidbody::GetPosition() const
{
    // The actor's pose takes precedence; the transform answers just while there is no actor.
    if (m_Actor != nullptr)
        return FromKit(m_Actor->GetGlobalPosition());
    const Transform* transform = QueryTransform();
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

Quaternionf Rigidbody::GetRotation() const
{
    if (m_Actor != nullptr)
        return FromKit(m_Actor->GetGlobalOrientation());
    const Transform* transform = QueryTransform();
    return transform != nullptr ? transform->GetRotation() : Quaternionf();
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetLinearVelocity()) : Vector3f();
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetAngularVelocity()) : Vector3f();
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(ToKit(velocity));
}

bool Rigidbody::IsSleeping() const
{
    // A body without an actor cannot move and so counts as asleep.
    return m_Actor == nullptr || m_Actor->IsSleeping();
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    // Forces have no effect on a kinematic body, so they are dropped here; the last argument lets
    // the kit wake a sleeping one.
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddForce(ToKit(force), mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddLocalForce(ToKit(force), mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddTorque(ToKit(torque), mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddLocalTorque(ToKit(torque), mode, true);
}

// Applies the animator's motion for one frame, as a direct displacement for kinematic bodies and
// as a velocity for dynamic ones. The handled flag makes sure the record is used once.
void Rigidbody::OnAnimatorMove(MessageData& data)
{
    auto* record = data.GetObject<AnimatorMoveInfo>();
    if (record == nullptr || record->handled || m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        SetPosition(GetPosition() + record->deltaPosition);
        SetRotation(record->rotation);
        record->handled = true;
        return;
    }
    // The motion becomes a velocity in the body's frame; the weight keeps
    // that much of the body's own vertical speed and of gravity.
    Matrix3x3f r;
    QuaternionToMatrix3x3(GetRotation(), r);
    Matrix3x3f inverse = r;
    // A rotation matrix is orthonormal, so its transpose is its inverse and takes world vectors
    // into the body's frame.
    inverse.Transpose();
    const TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    // Dividing the step by the frame time gives a speed: 0.1 units in 0.02 seconds become 5 units
    // per second.
    Vector3f target = inverse.MultiplyVector3(record->deltaPosition * inverseDelta);
    const Vector3f current = inverse.MultiplyVector3(GetVelocity());
    const float w = record->gravityWeight;
    // Weight 1 keeps the body's own vertical speed and 0 takes the animation's. With weight 0.25,
    // a current speed of -4 and an animated one of 0, the result is -1.
    target.y = w * current.y + (1.0f - w) * target.y;
    if (m_UseGravity)
    {
        // Scaled by the mass so that the cancelled share of gravity does not depend on it.
        const PhysicsManager* manager = GetPhysicsManager();
        const Vector3f gravity = manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
        // At weight 0 this cancels gravity and at weight 1 it adds nothing. For mass 2, weight 0.5
        // and gravity -9.81 the force is +9.81 upwards, half of the body's weight of 19.62.
        AddForce(gravity * (-(1.0f - w) * m_Actor->GetMass()), 0);
    }
    // The blend was done in the body's frame, so the result is turned back into world space.
    SetVelocity(r.MultiplyVector3(target));
    SetRotation(record->rotation);
    record->handled = true;
}

void Rigidbody::OnTransformChanged(MessageData& data)
{
    if (m_Actor == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManager();
    const bool external = manager == nullptr || manager->AreTransformChangesExternal();
    // For changes the manager does not report as external, an awake dynamic body keeps the pose
    // its simulation gave it; kinematic and sleeping bodies still follow the transform.
    if (!external && !m_IsKinematic && !m_Actor->IsSleeping())
        return;
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return;
    const int mask = data.GetInt();
    // A scale change counts as full even when neither position nor rotation is flagged, so the
    // whole pose is sent again.
    const bool full = (mask & 3) == 3 || (mask & kScaleChanged) != 0;
    if (!full && (mask & 3) == 0)
        return;
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    if (m_IsKinematic)
    {
        if (full && (mask & 16) != 0)
            return;
        if (full)
        {
            m_Actor->SetGlobalPose(ToKit(position, rotation));
            m_Actor->MoveGlobalPose(ToKit(position, rotation));
        }
        else if (mask & kRotationChanged)
        {
            // Just the changed half is written, so the actor keeps its own position here and its
            // own rotation in the branch below.
            m_Actor->SetGlobalOrientation(ToKit(rotation));
            m_Actor->MoveGlobalOrientation(ToKit(rotation));
        }
        else
        {
            m_Actor->SetGlobalPosition(ToKit(position));
            m_Actor->MoveGlobalPosition(ToKit(position));
        }
        m_TransformDriven = true;
        return;
    }
    // The same choice as above, without a kinematic target to move along.
    if (full)
        m_Actor->SetGlobalPose(ToKit(position, rotation));
    else if (mask & kRotationChanged)
        m_Actor->SetGlobalOrientation(ToKit(rotation));
    else
        m_Actor->SetGlobalPosition(ToKit(position));
    // The jump came from outside the simulation, so the interpolation entry, if any, is told about
    // it.
    MarkTeleported();
}

} // namespace Orvex
