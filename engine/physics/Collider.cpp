/*
 * Ties a component to one kit shape and decides which actor carries it. CompleteShapeCreation
 * attaches the shape to the nearest active Rigidbody at or above the object, or gives it a static
 * actor of its own. The actor's userData tells the two cases apart: it holds the Rigidbody, or
 * null for a static actor, and cleanup, pose updates and message groups all branch on it. Loading,
 * enabling, layer and transform messages then create, refresh or drop the shape, and m_Shape is
 * null whenever there is none.
 */
#include "engine/physics/Collider.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/physics/internal/PhysicsMath.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Shape.h"

#include <string>

namespace Orvex
{
namespace
{
using namespace platform::physics;

const char* const kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

void ReportWithContext(const char* message, const Object& context)
{
    ReportLogEntry(message, 0, "", 0, kLogModeError, context.GetInstanceID());
}

std::uint16_t ActorGroupFor(int mask)
{
    // Stay outranks enter and exit, so a mask that wants both gives group 2.
    return (mask & kWantsCollisionStay) ? 2 : (mask & kWantsCollisionEnterExit) ? 1 : 0;
}
} // namespace

Collider::Collider(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode)
{
}

Collider::~Collider()
{
    // Virtual calls no longer reach a derived class at this point, so a subclass with its own
    // Cleanup has to run it in its own destructor.
    Collider::Cleanup();
}

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The material is part of the saved data only for types that accept one, so changing
    // AcceptsMaterial for a type changes its stored layout.
    if (AcceptsMaterial())
        transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Collider)

bool Collider::GetOwnerLocalBounds(Vector3f& centre, Vector3f& extents) const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents);
}

void Collider::InitializeClass()
{
    RegisterMessageHandler<Collider, &Collider::OnLayersChanged>(kLayersChanged);
    RegisterMessageHandler<Collider, &Collider::OnForceRecreate>(kForceRecreateCollider);
    RegisterMessageHandler<Collider, &Collider::OnTransformChangedMessage>(kTransformChanged, kMessageInt);
}

void Collider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    // A shape may be left over from before the load, so it is removed here rather than just not
    // created.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    if (m_Shape != nullptr)
    {
        // SetMaterial logs an error for types that take no material, hence the check.
        if (AcceptsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    // Does nothing when the shape exists, so the refresh above and the creation here never both
    // apply.
    EnsureShape();
}

void Collider::Deactivate(DeactivateOperation)
{
    Cleanup();
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // Serves both directions: the old shape goes first, and EnsureShape builds a new one only if
    // m_Enabled is now true and the object is active.
    Cleanup();
    EnsureShape();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManager();
    // Without a manager, rays are taken to hit triggers. Raycasting is switched off only for a
    // trigger while the manager says rays should pass through them; a solid shape stays visible to
    // rays either way.
    const bool hitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    m_Shape->SetFlag(kShapeTrigger, trigger);
    m_Shape->SetFlag(kShapeDisableRaycasting, trigger && !hitTriggers);
    // Follows the flag change so that the body's mass is worked out from the new state; a static
    // collider has no body and is skipped.
    RefreshRigidbodyMass();
}

void Collider::SetMaterial(PhysicMaterial* material)
{
    if (!AcceptsMaterial())
        ReportWithContext(
            ("Setting the Material property is not supported for Colliders of type " + GetClassName() + ".").c_str(),
            *this);
    m_Material = material;
    // No material means index 0.
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(static_cast<std::uint16_t>(material != nullptr ? material->GetMaterialIndex() : 0));
}

PhysicMaterial* Collider::GetMaterial() const
{
    return m_Material;
}

Rigidbody* Collider::GetRigidbody() const
{
    // Null both without a shape and for a static actor, whose userData is empty.
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->GetActor().userData) : nullptr;
}

void Collider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        // Without a shape the bounds shrink to a point at the transform's position.
        const Transform* transform = QueryTransform();
        center = transform != nullptr ? transform->GetPosition() : Vector3f();
        extents = Vector3f();
        return;
    }
    const Bounds bounds = m_Shape->GetWorldBounds();
    // Half the sum and half the difference of the corners: from (0, 0, 0) to (2, 4, 2) gives
    // centre (1, 2, 1) and extents (1, 2, 1).
    center = (FromKit(bounds.min) + FromKit(bounds.max)) * 0.5f;
    extents = (FromKit(bounds.max) - FromKit(bounds.min)) * 0.5f;
}

bool Collider::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit) const
{
    if (m_Shape == nullptr)
        return false;
    // Tests this shape alone, not the scene. The caller's hit is written only when the ray
    // strikes.
    platform::physics::RaycastHit kitHit;
    if (!m_Shape->Raycast({ToKit(origin), ToKit(direction)}, KitDistance(maxDistance), kitHit))
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

Shape* Collider::EnsureShape()
{
    if (m_Shape != nullptr)
        return m_Shape;
    GameObject* gameObject = GetGameObjectPtr();
    // The result can still be null, either because these conditions fail or because CreateShape
    // could not build the shape.
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && m_Enabled)
        CreateShape(nullptr);
    return m_Shape;
}

void Collider::RebuildShapeExcluding(Rigidbody* ignore)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && m_Enabled)
        CreateShape(ignore);
}

void Collider::RefreshRigidbodyMass()
{
    if (Rigidbody* body = GetRigidbody())
        body->RecomputeMassFromShapes();
}

void Collider::UpdateCCD()
{
    if (m_Shape == nullptr)
        return;
    Rigidbody* body = GetRigidbody();
    // Bodies in mode 0 are left alone: the shape's setting is neither turned on nor off.
    if (body != nullptr && body->GetCollisionDetectionMode() != 0)
        m_Shape->SetCCD(GetCCDSize() > 0);
}

Rigidbody* Collider::FindAttachingRigidbody(Rigidbody* ignore) const
{
    // Starts at the collider's own object and climbs, so the nearest active body wins. Passing a
    // body as ignore makes the search act as if it were not there, and the shape goes to the next
    // one up or to a static actor.
    for (Transform* transform = QueryTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* gameObject = transform->GetGameObjectPtr();
        if (gameObject == nullptr)
            continue;
        auto* body = static_cast<Rigidbody*>(gameObject->QueryComponentDerivedFrom(kRigidbodyClassID));
        if (body != nullptr && body != ignore && gameObject->IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // With the SDK gone there is nothing left to release, so only the pointer is cleared.
    if (GetPhysicsSDK() != nullptr)
    {
        Actor& actor = m_Shape->GetActor();
        // A Rigidbody's actor may carry other shapes and must outlive this one, so only the shape
        // is released. A static actor was made for this collider alone and goes as a whole.
        if (actor.userData != nullptr)
            actor.ReleaseShape(*m_Shape);
        else
            actor.GetScene().ReleaseActor(actor);
    }
    m_Shape = nullptr;
}

void Collider::ReCreate()
{
    // Only replaces an existing shape; a collider without one stays without.
    if (m_Shape == nullptr)
        return;
    Cleanup();
    CreateShape(nullptr);
}

void Collider::GetShapeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    const Transform* transform = QueryTransform();
    position = transform->TransformPoint(GetShapeCenter());
    // The shape's own turn is applied first, then the transform's rotation.
    rotation = transform->GetRotation() * GetShapeTurn();
}

bool Collider::ComputeRelativePose(Transform& rigidbodyTransform, Pose& out) const
{
    Vector3f position;
    Quaternionf rotation;
    GetShapeWorldPose(position, rotation);
    const Quaternionf inverse = ConjugateOf(rigidbodyTransform.GetRotation());
    // Removes the body's position and rotation but not its scale, so the offset stays in world
    // units: a shape at x = 3 and an unrotated body at x = 1 give 2, whatever the body's scale.
    const Vector3f localPosition = Rotate(inverse, position - rigidbodyTransform.GetPosition());
    const Quaternionf localRotation = inverse * rotation;
    // Infinity or NaN must not reach the kit. On failure out is left untouched and callers skip
    // the update.
    if (!IsFinite(localPosition) || !IsFinite(localRotation))
    {
        ErrorString("Invalid parameter because it was infinity or nan.");
        return false;
    }
    out = ToKit(localPosition, localRotation);
    return true;
}

void Collider::UpdateStaticPose()
{
    Vector3f position;
    Quaternionf rotation;
    GetShapeWorldPose(position, rotation);
    // Callers must make sure m_Shape exists; there is no check here.
    m_Shape->SetGlobalPose(ToKit(position, rotation));
}

void Collider::CompleteShapeCreation(ShapeDesc& desc, bool applyMaterial, Rigidbody* ignore)
{
    const PhysicsManager* manager = GetPhysicsManager();
    Scene* scene = GetMainScene();
    GameObject* gameObject = GetGameObjectPtr();
    if (scene == nullptr || gameObject == nullptr)
        return;
    // The same rule as in SetIsTrigger, written into the description so the shape is right from
    // the start.
    if (m_IsTrigger)
    {
        desc.flags |= kShapeTrigger;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.flags |= kShapeDisableRaycasting;
    }
    Rigidbody* body = FindAttachingRigidbody(ignore);
    desc.userData = this;
    if (applyMaterial)
    {
        const PhysicMaterial* material = m_Material;
        desc.materialIndex = static_cast<std::uint16_t>(material != nullptr ? material->GetMaterialIndex() : 0);
    }
    desc.group = static_cast<std::uint16_t>(gameObject->GetLayer());
    // Checked after all shared fields are filled in and before any actor is made, so a refused
    // shape leaves nothing behind.
    if (!desc.IsValid())
    {
        ReportWithContext(kIllegalParameters, *this);
        return;
    }
    if (body != nullptr)
    {
        if (body->GetCollisionDetectionMode() != 0)
        {
            // Mode 2 adds the dynamic-dynamic flag on top of what any mode other than 0 gets.
            if (body->GetCollisionDetectionMode() == 2)
                desc.flags |= kShapeDynamicDynamicCCD;
            desc.ccd = GetCCDSize() > 0;
        }
        // Has to come before GetActor, since the body may not have its actor yet when a collider
        // awakes first.
        body->CreateActor(true);
        Actor* actor = body->GetActor();
        if (actor == nullptr || !body->IsInMainScene())
        {
            ReportWithContext(kCouldNotCreateActor, *this);
            return;
        }
        Pose relative;
        // If the pose is not finite, no shape is made and m_Shape keeps its value.
        if (ComputeRelativePose(*body->QueryTransform(), relative))
        {
            desc.localPose = relative;
            m_Shape = actor->CreateShape(desc);
        }
        // Triggers and raycast colliders do not prompt a new mass computation when they are added.
        if (!m_IsTrigger && GetClassID() != kRaycastColliderClassID)
            body->RecomputeMassFromShapes();
        return;
    }
    // No userData is set on this actor, and that absence is what marks it as static for
    // GetRigidbody, Cleanup and WantedMessagesChanged.
    ActorDesc actorDesc;
    actorDesc.shapes.push_back(desc);
    Actor* actor = scene->CreateActor(actorDesc);
    if (actor == nullptr)
    {
        ReportWithContext(kCouldNotCreateActor, *this);
        return;
    }
    m_Shape = actor->GetShape(0);
    // The description carries no pose from this method on the static path, so the shape is placed
    // once it exists.
    UpdateStaticPose();
    // A new actor knows nothing of the messages the object already wants, so its group is set now.
    WantedMessagesChanged(gameObject->GetWantedMessages());
}

void Collider::TransformChanged(int mask)
{
    // A new parent matters only if it leads to a different body; moving within the same body's
    // hierarchy keeps the shape.
    if (m_Shape != nullptr && (mask & kParentChanged) != 0 && GetRigidbody() != FindAttachingRigidbody(nullptr))
        ReCreate();
    // Tested again because ReCreate may have failed and left no shape.
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Pose relative;
        if (ComputeRelativePose(*body->QueryTransform(), relative))
            m_Shape->SetLocalPose(relative);
        // On a child object any change can shift the shape against the body and so alter its mass.
        // On the body's own object only the changes that IsMassRelevant picks out do.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || IsMassRelevant(mask))
            RefreshRigidbodyMass();
    }
    else
    {
        UpdateStaticPose();
    }
    // Comes last, when the shape already has its new pose; the subclass adapts its size in
    // ScaleChanged.
    if (mask & kScaleChanged)
        ScaleChanged();
}

void Collider::WantedMessagesChanged(int mask)
{
    // Applies to static actors only; the group of a Rigidbody's actor is not touched from here.
    if (m_Shape == nullptr || m_Shape->GetActor().userData != nullptr)
        return;
    m_Shape->GetActor().SetGroup(ActorGroupFor(mask));
}

void Collider::OnLayersChanged()
{
    if (m_Shape != nullptr)
        if (GameObject* gameObject = GetGameObjectPtr())
            m_Shape->SetGroup(static_cast<std::uint16_t>(gameObject->GetLayer()));
}

void Collider::OnForceRecreate()
{
    GameObject* gameObject = GetGameObjectPtr();
    // Unlike ReCreate, this also builds a shape where none existed, provided the object is active
    // and the collider enabled.
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && m_Enabled)
        CreateShape(nullptr);
}

void Collider::OnTransformChangedMessage(MessageData& data)
{
    // Dispatches virtually, so a CharacterController gets its own TransformChanged from this one
    // registration.
    TransformChanged(data.GetInt());
}

} // namespace Orvex
