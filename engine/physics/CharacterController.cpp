/*
 * Moves a capsule through the kit's controller and keeps the transform, the bounds and the script
 * messages in step with it. CreateShape builds the kit controller, which needs
 * CreateControllerManager to have run first. Move sweeps the capsule, hands the gathered hits to
 * the game object once the sweep is over, then writes the final position back to the transform.
 * Position changes made elsewhere take the opposite path through TransformChanged, which teleports
 * the capsule. Animator root motion comes in through OnAnimatorMove and ends in Move, with the
 * accumulated vertical speed mixed in.
 */
#include "engine/physics/CharacterController.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/physics/bindings/ScriptRecords.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Controller.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// Floor for the world radius and the cylinder height, so a zero scale never hands the kit a zero
// size.
constexpr float kMinSize = 1e-5f;

// Null before CreateControllerManager and after ReleaseControllerManager; CreateShape and Cleanup
// both test it.
ControllerManager* g_ControllerManager = nullptr;

// Shape hits of the move in progress, for game objects that handle them.
class ControllerHits final : public ControllerHitReport
{
public:
    struct Hit
    {
        Collider* collider;
        Vector3f point;
        Vector3f normal;
        Vector3f direction;
        float length;
    };

    int OnShapeHit(const ControllerShapeHit& hit) override
    {
        // CreateShape stores the CharacterController itself as the controller's userData, which is
        // what makes this cast valid.
        auto* controller = static_cast<CharacterController*>(hit.controller->userData);
        GameObject* gameObject = controller != nullptr ? controller->GetGameObjectPtr() : nullptr;
        // Hits that no handler wants are dropped here, so Move builds no script objects for them.
        if (gameObject == nullptr || !gameObject->WillHandleMessage(kControllerColliderHit))
            return 0;
        // The values are copied out because they are used only after the kit's sweep has returned.
        hits.push_back({static_cast<Collider*>(hit.shape->userData),
                        Vector3f(static_cast<float>(hit.worldPosition.x), static_cast<float>(hit.worldPosition.y),
                                 static_cast<float>(hit.worldPosition.z)),
                        FromKit(hit.worldNormal), FromKit(hit.direction), hit.length});
        return 0;
    }

    // Contact between two controllers is not recorded and sends no message.
    int OnControllerHit(Controller&, Controller&) override { return 0; }

    std::vector<Hit> hits;
};

// Shared by all controllers: CreateShape gives each one this same report, so every Move has to
// empty it.
ControllerHits g_Hits;

ExtendedVec3 ToExtended(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

CharacterController::CharacterController(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode)
{
}

CharacterController::~CharacterController()
{
    // Runs before the base destructor and clears m_Shape. Collider::Cleanup then finds nothing,
    // and does not release a shape that belongs to the kit controller.
    CharacterController::Cleanup();
}

// The collider block (material, trigger, enabled) is not stored for controllers.
template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit");
    transfer.Transfer(m_StepOffset, "m_StepOffset");
    transfer.Transfer(m_SkinWidth, "m_SkinWidth");
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_CLASS(CharacterController)

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f();
}

void CharacterController::FitToBounds(const Vector3f* center, const Vector3f* extents)
{
    // Measures from the local origin to the positive side of the bounds, because m_Center is not
    // moved here. With a centre y of 1 and a y extent of 1 the bounds reach up to 2, so the height
    // becomes 4. Without bounds the radius is 0.5, not the 0.3 of Reset.
    if (center != nullptr && extents != nullptr)
    {
        SetRadius(std::max(center->x + extents->x, center->z + extents->z));
        SetHeight(2.0f * (center->y + extents->y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    GameObject* gameObject = GetGameObjectPtr();
    // Built ahead of the base call, which then finds the shape present and only refreshes it. If
    // the collider is disabled, the base call removes it again through Cleanup.
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        CreateShape(nullptr);
    Super::AwakeAfterLoad(mode);
}

float CharacterController::GetWorldRadius() const
{
    const Transform* transform = QueryTransform();
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    // A capsule is round, so the larger horizontal scale wins, and its sign is ignored for
    // mirrored objects: radius 0.3 under scale (2, 1, -3) gives 0.9.
    return std::max(kMinSize, m_Radius * std::max(std::fabs(s.x), std::fabs(s.z)));
}

float CharacterController::GetWorldHeight() const
{
    const Transform* transform = QueryTransform();
    const float sy = transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    // Takes both caps off the full height: height 2 and radius 0.3 at unit scale leave a cylinder
    // of 1.4. When the caps alone are as tall as the capsule, the result stays at kMinSize instead
    // of going negative.
    return std::max(kMinSize, std::max(kMinSize, std::fabs(m_Height * sy)) - 2.0f * r);
}

float CharacterController::GetKitSlopeLimit() const
{
    // 45 degrees gives about 0.707. Limits above 90 degrees have a negative cosine and are held at
    // 0.
    return std::max(0.0f, std::cos(m_SlopeLimit / 360.0f * 2.0f * std::numbers::pi_v<float>));
}

Vector3f CharacterController::WorldCenter() const
{
    // Needs a transform; there is no null check, unlike in the size getters.
    return QueryTransform()->TransformPoint(m_Center);
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    PushSize();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    PushSize();
}

void CharacterController::PushSize()
{
    if (m_Controller == nullptr)
        return;
    // Radius and height go together because the cylinder height depends on the radius.
    m_Controller->SetRadius(GetWorldRadius());
    m_Controller->SetHeight(GetWorldHeight());
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ReportLogEntry("A Character Controller cannot be a trigger.", 0, "", 0, kLogModeError, GetInstanceID());
    // The base always receives false, so a request for a trigger is logged and the stored flag
    // still ends up cleared.
    Collider::SetIsTrigger(false);
}

void CharacterController::CreateShape(Rigidbody*)
{
    Scene* scene = GetMainScene();
    GameObject* gameObject = GetGameObjectPtr();
    if (g_ControllerManager == nullptr || scene == nullptr || gameObject == nullptr)
        return;
    // A repeated call replaces the controller; without this the old one would be left behind in
    // the manager.
    if (m_Controller != nullptr)
        Cleanup();
    CapsuleControllerDesc desc;
    desc.position = ToExtended(WorldCenter());
    // Slope limit, skin width and step offset reach the kit only here. Their setters just store
    // the value, so a live controller keeps the old one until it is created again.
    desc.slopeLimit = GetKitSlopeLimit();
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.hitReport = &g_Hits;
    desc.interactionFlag = 2;
    desc.userData = this;
    desc.radius = GetWorldRadius();
    desc.height = GetWorldHeight();
    desc.climbingMode = 1;
    m_Controller = g_ControllerManager->CreateController(*scene, desc);
    if (m_Controller == nullptr)
        return;
    m_Shape = m_Controller->GetActor().GetShape(0);
    // OnShapeHit reads this pointer when another controller runs into the capsule, and reports
    // this component as the collider that was hit.
    m_Shape->userData = this;
    m_Shape->SetGroup(static_cast<std::uint16_t>(gameObject->GetLayer()));
    m_Controller->SetCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (m_Controller != nullptr && g_ControllerManager != nullptr)
        g_ControllerManager->ReleaseController(*m_Controller);
    // Both pointers go together, since the shape belongs to the controller's actor. Move also
    // reads a null m_Controller as the sign that a handler has shut this component down.
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::ScaleChanged()
{
    PushSize();
}

void CharacterController::TransformChanged(int mask)
{
    if (m_Controller == nullptr)
        return;
    if (mask & kScaleChanged)
        PushSize();
    if (mask & kPositionChanged)
    {
        m_Controller->SetPosition(ToExtended(WorldCenter()));
        // Being placed somewhere else ends a fall, so speed gathered before the teleport does not
        // carry over.
        m_VerticalSpeed = 0.0f;
    }
}

void CharacterController::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Controller == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    center = WorldCenter();
    const float r = GetWorldRadius();
    // Adds the cap back to half the cylinder: 1.4 * 0.5 + 0.3 gives a half height of 1 for a
    // capsule of height 2.
    extents = Vector3f(r, GetWorldHeight() * 0.5f + r, r);
}

int CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    // Read before the sweep, as the start point for the velocity worked out below.
    const ExtendedVec3 old = m_Controller->GetPosition();
    m_Controller->ReportSceneChanged();
    const PhysicsManager* manager = GetPhysicsManager();
    // Without a physics manager every bit is set, so no layer is filtered out.
    const std::uint32_t groups = manager != nullptr ? manager->GetLayerCollisionWord(GetGameObject().GetLayer()) : ~0u;
    const int flags = static_cast<int>(m_Controller->Move(ToKit(displacement), groups, m_MinMoveDistance, 1.0f));

    // A hit handler may destroy or disable this controller: then the rest of the move is dropped.
    const bool wasDisabled = GetDisableImmediateDestruction();
    // The earlier value is restored on both ways out, so a Move called from inside a handler
    // leaves the outer call's setting in place.
    SetDisableImmediateDestruction(true);
    std::vector<ControllerHits::Hit> hits;
    // Takes the hits out of the shared list before any message is sent. A handler that moves a
    // controller fills g_Hits again, which would otherwise change the list during this loop.
    hits.swap(g_Hits.hits);
    for (const ControllerHits::Hit& hit : hits)
    {
        MessageData data;
        data.type = kMessageScriptObject;
        data.data = reinterpret_cast<std::intptr_t>(
            MakeScriptControllerColliderHit(*this, hit.collider, hit.point, hit.normal, hit.direction, hit.length));
        GetGameObject().SendMessageAny(kControllerColliderHit, data);
        // Leaves m_CollisionFlags, m_Velocity and the transform as they were before the move; the
        // caller still gets the flags.
        if (m_Controller == nullptr)
        {
            SetDisableImmediateDestruction(wasDisabled);
            return flags;
        }
    }
    SetDisableImmediateDestruction(wasDisabled);

    m_CollisionFlags = flags;
    // Landing stops the fall, but an upward speed is kept.
    if ((flags & kCollidedBelow) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    const ExtendedVec3 now = m_Controller->GetFilteredPosition();
    const TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    // Uses the distance really covered, not the one asked for: 0.1 units at an inverse delta of 50
    // is a speed of 5. Without a time manager the velocity is zero.
    m_Velocity = Vector3f(static_cast<float>(now.x - old.x), static_cast<float>(now.y - old.y),
                          static_cast<float>(now.z - old.z)) *
                 inverseDelta;

    // The controller's own move must not come back to it as a teleport.
    MessageHandler& handler = GetMessageHandler();
    // If the message came back, TransformChanged would reset m_VerticalSpeed after each move and
    // gravity could never build up. The switch is per class, so it must be turned on again
    // straight after SetPosition.
    handler.SetSupportedMessage(kClassID, kTransformChanged.messageID, false);
    Transform& transform = *QueryTransform();
    const Vector3f target(static_cast<float>(now.x), static_cast<float>(now.y), static_cast<float>(now.z));
    // The kit position is the capsule's centre, not the transform's origin, so the transform is
    // shifted by the difference. With a centre offset of (0, 1, 0), a transform at the origin and
    // a capsule ending at (1, 1, 0), it moves by (1, 0, 0).
    transform.SetPosition(transform.GetPosition() + (target - WorldCenter()));
    handler.SetSupportedMessage(kClassID, kTransformChanged.messageID, true);
    return flags;
}

void CharacterController::InitializeClass()
{
    RegisterMessageHandler<CharacterController, &CharacterController::OnAnimatorMove>(kAnimatorMoveBuiltin,
                                                                                      kMessageAnimatorMove);
}

void CharacterController::OnAnimatorMove(MessageData& data)
{
    auto* record = data.GetObject<AnimatorMoveInfo>();
    // Taken once: a body that already moved by it must not be moved twice.
    if (record != nullptr && !record->handled)
        record->handled = OnRootMotion(record->deltaPosition, record->rotation, record->gravityWeight);
}

bool CharacterController::OnRootMotion(const Vector3f& deltaPosition, const Quaternionf& rotation, float gravityWeight)
{
    // Answering false leaves the record unhandled, so the motion is still open to others.
    if (!GetEnabled())
        return false;
    const TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const PhysicsManager* manager = GetPhysicsManager();
    const float gravity = manager != nullptr ? manager->GetGravity().y : -9.81f;
    m_VerticalSpeed += gravity * dt;
    const float w = std::clamp(gravityWeight, 0.0f, 1.0f);
    Vector3f displacement = deltaPosition;
    // Weight 1 takes the height change from gravity alone, weight 0 from the animation alone. From
    // rest, with gravity -9.81, a step of 0.02 and weight 1, the speed becomes -0.1962 and the
    // capsule drops by about 0.0039.
    displacement.y = dt * m_VerticalSpeed * w + deltaPosition.y * (1.0f - w);
    Move(displacement);
    if (Transform* transform = QueryTransform())
        transform->SetRotation(rotation);
    return true;
}

void CreateControllerManager()
{
    if (g_ControllerManager == nullptr)
        g_ControllerManager = ControllerManager::Create();
}

void ReleaseControllerManager()
{
    if (g_ControllerManager == nullptr)
        return;
    // The stored hits hold plain collider pointers, so none are kept past the manager's end.
    g_Hits.hits.clear();
    g_ControllerManager->Release();
    g_ControllerManager = nullptr;
}

ControllerManager* GetControllerManager()
{
    return g_ControllerManager;
}

} // namespace Orvex
