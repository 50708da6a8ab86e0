/*
 * Ties a component's settings and transform to one member of the navigation crowd, with
 * m_CrowdHandle as the link: -1 means the agent is outside the crowd, and most crowd operations
 * are then skipped or refused. Setting changes pass through UpdateCrowdParams, which clamps them
 * before handing them on. UpdateAfterCrowd decides about stopping and replanning from the crowd's
 * results, while SyncTransform writes position and heading back. A transform change from elsewhere
 * travels the other way through OnTransformChanged, so SyncTransform mutes that handler while it
 * announces its own writes.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/base/Log.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavigationSeams.h"

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
// Doubles as the "not known yet" mark: an infinite m_Heading makes UpdateRotation read the yaw
// from the transform again.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kMinSize = 0.00001f;
constexpr float kMaxSpeed = 1e15f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

NavVec3 ToNav(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
Vector3f FromNav(NavVec3 v)
{
    return Vector3f(v.x, v.y, v.z);
}
// Null when there is no manager or the manager has no crowd. The private helpers that use the
// result unchecked rely on UpdateAfterCrowd or SyncTransform having tested it first.
NavCrowd* Crowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}
} // namespace

// m_State has to be zero before Reset runs, because Reset masks the existing value instead of
// assigning a new one. The handle of -1 keeps InCrowd false until AddToCrowd succeeds.
NavMeshAgent::NavMeshAgent(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ResolvedDestination(kInfinity, kInfinity, kInfinity),
      m_RequestedDestination(kInfinity, kInfinity, kInfinity), m_Heading(kInfinity), m_CrowdHandle(-1),
      m_RegisterIndex(-1), m_TargetPolygon(0), m_State(0)
{
    NavMeshAgent::Reset();
}

// Only the settings are transferred. Handle, target polygon, heading and state flags belong to the
// running crowd and are set up again by AddToCrowd and the updates.
template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(avoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    // Three bools come just before this, so the stream is realigned ahead of the wider fields that
    // follow.
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}

ORVEX_IMPLEMENT_CLASS(NavMeshAgent)

void NavMeshAgent::InitializeClass()
{
    // The message carries an int, the mask of changed parts that OnTransformChanged tests bit by
    // bit.
    RegisterMessageHandler<NavMeshAgent, &NavMeshAgent::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    avoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    // Forgets the destination and the stopping flag and turns both transform updates on, leaving
    // other bits alone. Nothing is sent to the crowd here; that takes a call to UpdateCrowdParams.
    m_State =
        std::uint8_t((m_State & ~(kWithinStoppingDistance | kHasDestination)) | kUpdatePosition | kUpdateRotation);
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    avoidancePriority = avoidancePriority < 0 ? 0 : (avoidancePriority > 99 ? 99 : avoidancePriority);
    m_Speed = m_Speed < 0.0f ? 0.0f : (m_Speed > kMaxSpeed ? kMaxSpeed : m_Speed);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at
    // the lower bound. The same form guards the four fields below.
    if (!(m_StoppingDistance > 0.0f))
        m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f))
        m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f))
        m_AngularSpeed = 0.0f;
    if (!(m_Height > kMinSize))
        m_Height = kMinSize;
    if (!(m_Radius > kMinSize))
        m_Radius = kMinSize;
}

// Fits the agent to the object's local bounds, or falls back to the default size when there are
// none. Bounds centred on the origin with extents (0.5, 1, 0.3) give radius 0.5, height 2 and base
// offset 1, which puts the feet at the bottom of the box.
void NavMeshAgent::ResetFromOwner()
{
    GameObject* gameObject = GetGameObjectPtr();
    Vector3f centre;
    Vector3f extents;
    if (gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents))
    {
        m_Radius = std::fmax(std::fmax(centre.x + extents.x, centre.z + extents.z), kMinSize);
        UpdateCrowdParams();
        m_Height = std::fmax(2.0f * (centre.y + extents.y), kMinSize);
        UpdateCrowdParams();
        SetBaseOffset(centre.y + extents.y);
        return;
    }
    m_Radius = 0.5f;
    UpdateCrowdParams();
    m_Height = 2.0f;
    UpdateCrowdParams();
    SetBaseOffset(0.0f);
}

void NavMeshAgent::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loaded values may be out of range, so they are clamped here even if the agent has not joined
    // the crowd yet; a current member also receives them.
    UpdateCrowdParams();
}

void NavMeshAgent::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
    {
        // Registration does not depend on joining the crowd. If AddToCrowd fails, the agent stays
        // registered with handle -1, and a later Place can try again.
        manager->RegisterAgent(*this);
        AddToCrowd();
    }
}

void NavMeshAgent::RemoveFromManager()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterAgent(*this);
}

// Translates the component's fields into crowd units without changing the agent. World scale is
// applied here, so m_Radius and m_Height stay in local units and a scale change needs another
// UpdateCrowdParams.
CrowdMemberSettings NavMeshAgent::BuildCrowdParams() const
{
    Vector3f scale(1, 1, 1);
    if (Transform* transform = QueryTransform())
        scale = transform->GetWorldScaleLossy();
    CrowdMemberSettings settings{};
    // The wider horizontal axis wins and mirrored scales count by magnitude: radius 0.5 under
    // scale (2, 1, -3) becomes 1.5.
    settings.radius = std::fmax(m_Radius * std::fmax(std::fabs(scale.x), std::fabs(scale.z)), kMinSize);
    settings.height = std::fmax(m_Height * std::fabs(scale.y), kMinSize);
    settings.acceleration = m_Acceleration;
    settings.speed = m_Speed;
    // Reverses the direction of the priority: 0 becomes rank 99, 50 becomes 49 and 99 becomes 0.
    // CheckConsistency's clamp keeps the result within 0 to 99.
    settings.rank = 99 - avoidancePriority;
    settings.behaviour =
        std::uint8_t((m_ObstacleAvoidanceType != 0 ? kCrowdAvoidObstacles : 0) |
                     (m_AutoTraverseOffMeshLink ? kCrowdCrossLinks : 0) | (m_AutoBraking ? kCrowdAutoBrake : 0));
    settings.avoidancePreset = std::uint8_t(m_ObstacleAvoidanceType);
    settings.walkableMask = m_WalkableMask;
    return settings;
}

void NavMeshAgent::UpdateCrowdParams()
{
    CheckConsistency();
    if (InCrowd() && Crowd() != nullptr)
        Crowd()->UpdateMemberSettings(m_CrowdHandle, BuildCrowdParams());
}

// The point on the ground that stands for the agent in the crowd. It goes through the whole
// transform, so rotation and scale affect the offset; without a transform it is the world origin.
Vector3f NavMeshAgent::FeetPosition() const
{
    Transform* transform = QueryTransform();
    return transform != nullptr ? transform->TransformPoint(Vector3f(0, -m_BaseOffset, 0)) : Vector3f(0, 0, 0);
}

// The member stays where it is and the object moves: its local point (0, -offset, 0) is put on the
// member's position. Outside the crowd, or with position updates off, only the field changes.
void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = offset;
    NavCrowd* crowd = Crowd();
    Transform* transform = QueryTransform();
    if (InCrowd() && crowd != nullptr && transform != nullptr && (m_State & kUpdatePosition))
        transform->MoveLocalPointTo(FromNav(crowd->GetMember(m_CrowdHandle).position), Vector3f(0, -m_BaseOffset, 0));
}

void NavMeshAgent::Place()
{
    if (!InCrowd())
        AddToCrowd();
    else
        RefreshPlacement();
}

// Requires a crowd with a query and a spot near enough to the mesh. On either failure the handle
// stays -1 and a warning is logged.
void NavMeshAgent::AddToCrowd()
{
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr || crowd->Query() == nullptr)
    {
        WarningString("Failed to create agent because there is no valid NavMesh");
        return;
    }
    int handle = -1;
    if (!crowd->AddMember(ToNav(FeetPosition()), BuildCrowdParams(), &handle))
    {
        WarningStringObject("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    m_CrowdHandle = handle;
    const CrowdMember& member = crowd->GetMember(handle);
    m_TargetPolygon = member.route.First();
    // Both destinations start at the member's own position, which may differ from the feet
    // position passed in. kHasDestination is not set, so this does not count as a request.
    m_ResolvedDestination = m_RequestedDestination = FromNav(member.position);
    m_Heading = kInfinity;
    float costs[NavMeshLayers::kLayerCount];
    NavMeshLayers* layers = GetNavMeshLayers();
    // Without a layer table every layer costs the same 1.0.
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        costs[i] = layers != nullptr ? layers->GetLayerCost(unsigned(i)) : 1.0f;
    crowd->SetMemberAreaCosts(handle, costs, NavMeshLayers::kLayerCount);
}

void NavMeshAgent::RemoveFromCrowd()
{
    if (!InCrowd())
        return;
    if (NavCrowd* crowd = Crowd())
        crowd->RemoveMember(m_CrowdHandle);
    m_CrowdHandle = -1;
    m_TargetPolygon = 0;
}

void NavMeshAgent::RefreshPlacement()
{
    // Cleared first so that the SetDestination call below asks for a new route instead of shifting
    // one that belonged to the earlier placement.
    m_TargetPolygon = 0;
    NavCrowd* crowd = Crowd();
    // A member that cannot be placed again leaves the crowd altogether, so the next Place goes
    // through AddToCrowd.
    if (crowd == nullptr || !crowd->ReplaceMember(m_CrowdHandle))
    {
        RemoveFromCrowd();
        return;
    }
    if (m_AutoRepath && HasDestination())
        SetDestination(m_RequestedDestination);
}

// Snaps the point to the nearest polygon the member's filter allows and asks the crowd for a route
// there. False means that no polygon was found or the crowd refused; the previous target polygon
// and resolved destination then stay as they were.
bool NavMeshAgent::SetDestination(const Vector3f& point)
{
    NavCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
    {
        ErrorString("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    // The raw point is stored before the search, so a failed request can still be repeated by
    // RepathIfNeeded or RefreshPlacement. Those pass this very field as the argument, which makes
    // the assignment harmless.
    m_RequestedDestination = point;
    m_State |= kHasDestination;
    NavPolygonRef polygon = 0;
    NavVec3 nearest = ToNav(point);
    crowd->Query()->findNearestPoly(ToNav(point), crowd->SearchHalfExtents(), crowd->GetMemberFilter(m_CrowdHandle),
                                    &polygon, &nearest);
    if (polygon == 0)
        return false;
    bool accepted;
    // A target that moves within the same polygon keeps its route and only shifts the end point. A
    // new polygon, a cleared target or a stale route needs a full request.
    if (m_TargetPolygon == 0 || m_TargetPolygon != polygon || crowd->GetMember(m_CrowdHandle).route.IsStale())
        accepted = crowd->RequestDestination(m_CrowdHandle, polygon, nearest);
    else
        accepted = crowd->ShiftDestination(m_CrowdHandle, polygon, nearest);
    if (!accepted)
        return false;
    m_TargetPolygon = polygon;
    m_ResolvedDestination = FromNav(nearest);
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    NavCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
    {
        ErrorString(
            "\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.");
        return kInfinity;
    }
    return crowd->RemainingDistance(m_CrowdHandle);
}

// Crossing or waiting at a link counts as having a path even without corners; ordinary movement
// needs at least one corner to steer to.
bool NavMeshAgent::HasUsablePath() const
{
    NavCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr || m_TargetPolygon == 0)
        return false;
    const CrowdMember& member = crowd->GetMember(m_CrowdHandle);
    return member.movementState == kCrowdOnLink || member.movementState == kCrowdWaitingAtLink ||
           (member.movementState == kCrowdMoving && member.cornerCount > 0);
}

void NavMeshAgent::UpdateStopping(float remaining)
{
    // The comparison is strict: with a stopping distance of 2, a remaining 1.9 halts the member
    // and 2.0 lets it go on. The path test keeps an agent without a usable route from being
    // halted. As this is evaluated on each update, a halted member resumes once its target moves
    // away.
    const bool within = m_StoppingDistance > remaining && HasUsablePath();
    m_State = std::uint8_t(within ? (m_State | kWithinStoppingDistance) : (m_State & ~kWithinStoppingDistance));
    if (within)
        Crowd()->HaltMember(m_CrowdHandle);
    else
        Crowd()->ResumeMember(m_CrowdHandle);
}

void NavMeshAgent::RepathIfNeeded(float remaining)
{
    const CrowdMember& member = Crowd()->GetMember(m_CrowdHandle);
    const MemberRoute& route = member.route;
    // An invalid route is replanned at once. A partial one is replanned only when it is stale and
    // the agent, not on a link, has come within its own radius of the end, so it first walks as
    // far as the known route leads.
    const bool replan = !route.IsValid() || (route.IsPartial() && member.movementState != kCrowdOnLink &&
                                             route.IsStale() && remaining <= member.settings.radius);
    if (!replan)
        return;
    // With no target polygon, SetDestination has to take the full request instead of the shift.
    m_TargetPolygon = 0;
    SetDestination(m_RequestedDestination);
}

void NavMeshAgent::UpdateAfterCrowd()
{
    if (!InCrowd() || Crowd() == nullptr)
        return;
    // Measured once, before UpdateStopping can halt or resume the member, so both decisions use
    // the same distance.
    const float remaining = GetRemainingDistance();
    UpdateStopping(remaining);
    if (m_AutoRepath && HasDestination())
        RepathIfNeeded(remaining);
}

// Turns the yaw towards the direction of travel. The caller must have checked the crowd, the
// handle and the transform.
void NavMeshAgent::UpdateRotation(float deltaTime)
{
    Transform* transform = QueryTransform();
    if (std::isinf(m_Heading))
    {
        Vector3f euler;
        QuaternionToEuler(euler, transform->GetRotation());
        m_Heading = euler.y;
    }
    const NavVec3 velocity = Crowd()->GetMember(m_CrowdHandle).velocity;
    const float s2 = velocity.x * velocity.x + velocity.z * velocity.z;
    // Below roughly 0.03 units per second the direction is mostly noise, so the heading is held.
    if (s2 > 0.001f)
    {
        const float target = std::atan2(velocity.x, velocity.z);
        float delta = target - m_Heading;
        // Wraps the difference to the shorter way round. From heading 3.0 to target -3.0 the raw
        // -6.0 becomes about 0.28, a small turn forwards instead of nearly a full circle back.
        delta -= kTwoPi * std::floor(delta / kTwoPi);
        if (delta > kPi)
            delta -= kTwoPi;
        // The angular speed is in degrees per second, so 120 allows about 2.09 radians per second.
        // Close to the target the second term takes over: 0.1 radians off at speed 3.5 gives 0.45,
        // which eases the turn out. The next line stops it from overshooting.
        const float rate = std::fmin(m_AngularSpeed / 360.0f * kTwoPi, std::fabs(delta) * (std::sqrt(s2) + 1.0f));
        const float turn = std::fmin(rate * deltaTime, std::fabs(delta));
        m_Heading += delta >= 0.0f ? turn : -turn;
    }
    // A rotation about the y axis alone, so any pitch or roll on the transform is replaced.
    transform->SetRotationSilently(Quaternionf(0.0f, std::sin(m_Heading * 0.5f), 0.0f, std::cos(m_Heading * 0.5f)));
}

void NavMeshAgent::SyncTransform(float deltaTime)
{
    NavCrowd* crowd = Crowd();
    Transform* transform = QueryTransform();
    if (!InCrowd() || crowd == nullptr || transform == nullptr)
        return;
    int mask = 0;
    if (m_State & kUpdatePosition)
    {
        const Vector3f position = transform->GetPositionPlacingLocalPointAt(
            FromNav(crowd->GetMember(m_CrowdHandle).position), Vector3f(0, -m_BaseOffset, 0));
        transform->SetPositionSilently(position);
        mask |= 1;
    }
    if (m_State & kUpdateRotation)
    {
        UpdateRotation(deltaTime);
        mask |= 2;
    }
    if (mask == 0)
        return;
    MessageHandler& handler = GetMessageHandler();
    // Position and rotation were written silently and are announced together here. With the
    // handler on, the agent would receive its own message, move the member and discard m_Heading.
    // Support must be switched back on afterwards, or outside moves would go unnoticed.
    handler.SetSupportedMessage(kClassID, kTransformChanged.messageID, false);
    transform->SendTransformChanged(mask);
    handler.SetSupportedMessage(kClassID, kTransformChanged.messageID, true);
}

NavPolygonRef NavMeshAgent::GetCurrentOffMeshConnection() const
{
    NavCrowd* crowd = Crowd();
    return InCrowd() && crowd != nullptr ? crowd->GetLinkTraversal(m_CrowdHandle).linkRef : 0;
}

void NavMeshAgent::SetCurrentOffMeshConnection(NavPolygonRef ref)
{
    if (NavCrowd* crowd = Crowd(); InCrowd() && crowd != nullptr)
        crowd->SetTraversedLink(m_CrowdHandle, ref);
}

void NavMeshAgent::OnTransformChanged(MessageData& data)
{
    NavCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
        return;
    const int mask = data.GetInt();
    if (mask & 1)
        crowd->MoveMemberTo(m_CrowdHandle, ToNav(FeetPosition()));
    // Discards the stored yaw so that the next UpdateRotation starts from the rotation set from
    // outside.
    if (mask & 2)
        m_Heading = kInfinity;
    // Radius and height depend on world scale, so the settings are built again.
    if (mask & 8)
        UpdateCrowdParams();
}

} // namespace Orvex
