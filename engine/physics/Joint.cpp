/*
 * Turns the saved anchors and axis into per-actor frames and keeps one kit joint in step with
 * them. Waking on an active object calls the concrete joint's Create; when that goes through
 * CreateWith, FillJointDesc settles actors and frames before the description is loaded or a joint
 * is made. Setters store their value, then pass ApplyFrames the bits of the frames it touches. All
 * paths share m_Joint: null means no kit joint is held, and null after FillJointDesc makes
 * LoadOrCreate build a new one.
 */
#include "engine/physics/Joint.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/internal/KitConversions.h"
#include "platform/physics/Actor.h"

#include <cfloat>
#include <cmath>

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr float kMinAxis = 1e-5f;

float Length(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Positive infinity, the default break limit, becomes FLT_MAX, the largest finite float; other
// values pass unchanged, so 500 stays 500.
float KitLimit(float value)
{
    return std::isinf(value) && value > 0 ? FLT_MAX : value;
}

// Makes sure the body's actor lives in the main scene at its transform's pose.
Actor* MainActorOf(Rigidbody& body)
{
    body.CreateActor(true);
    body.SetPoseFromTransform();
    return body.GetActor();
}

// A component without a game object counts as inactive.
bool IsActive(const Component& component)
{
    const GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

// Gram-Schmidt step: makes axis unit length, then strips from normal its part along axis. For axis
// (0,0,2) and normal (1,0,5), axis becomes (0,0,1), along is 5 and normal ends as (1,0,0). A
// near-zero axis falls back to X.
void OrthoNormalize(Vector3f& axis, Vector3f& normal)
{
    const float length = Length(axis);
    axis = length > kMinAxis ? axis / length : Vector3f(1, 0, 0);
    const float along = axis.x * normal.x + axis.y * normal.y + axis.z * normal.z;
    normal = normal - axis * along;
    const float rest = Length(normal);
    if (rest > kMinAxis)
    {
        normal = normal / rest;
        return;
    }
    // The normal was zero or parallel to the axis, so a perpendicular is built from two components
    // of the axis. Choosing by |z| against about sqrt(1/2) keeps the sum under the root near 0.5
    // or more, so k stays finite. Axis (1,0,0) takes the second branch and gives (0,1,0).
    if (std::fabs(axis.z) > 0.70710677f)
    {
        const float k = 1.0f / std::sqrt(axis.y * axis.y + axis.z * axis.z);
        normal = Vector3f(0.0f, -axis.z * k, axis.y * k);
    }
    else
    {
        const float k = 1.0f / std::sqrt(axis.x * axis.x + axis.y * axis.y);
        normal = Vector3f(-axis.y * k, axis.x * k, 0.0f);
    }
}

Joint::~Joint()
{
    ReleaseJoint();
}

// Split in two so that a concrete joint can serialize its own fields between the shared head and
// tail; the order of the calls is the order of the fields.
template <class TransferFunction>
void Joint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    TransferTail(transfer);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Joint)

Scene* Joint::MainScene()
{
    return GetMainScene();
}

bool Joint::IsLiveAndActive() const
{
    return m_Joint != nullptr && IsActive(*this);
}

void Joint::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (IsActive(*this))
        Create();
    else
        ReleaseJoint();
}

// A body can't be jointed to itself: a connected body that is the object's own rigidbody is
// cleared, which leaves the joint tied to the world.
void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    const GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* connected = m_ConnectedBody;
    if (gameObject != nullptr && connected != nullptr && connected == gameObject->QueryComponent<Rigidbody>())
        m_ConnectedBody = nullptr;
}

void Joint::Reset()
{
    Super::Reset();
    // The middle of the top of the object's bounds needs the renderer's bounds; without them the origin.
    m_Anchor = Vector3f();
    m_ConnectedAnchor = Vector3f();
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

void Joint::Deactivate(DeactivateOperation)
{
    ReleaseJoint();
}

// Can be called repeatedly: without a kit joint it does nothing. The pointer is cleared even when
// there is no main scene to release it in.
void Joint::ReleaseJoint()
{
    if (m_Joint == nullptr)
        return;
    if (Scene* scene = MainScene())
        scene->ReleaseJoint(*m_Joint);
    m_Joint = nullptr;
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ApplyFrames(kJointFrameAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ApplyFrames(kJointFrameAnchors);
}

// With auto-configuration on, the next CalculateConnectedAnchor overwrites this value.
void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    ApplyFrames(kJointFrameAnchors);
}

// Turning it off keeps the last computed m_ConnectedAnchor as the fixed one.
void Joint::SetAutoConfigureConnectedAnchor(bool on)
{
    m_AutoConfigureConnectedAnchor = on;
    ApplyFrames(kJointFrameAll);
}

void Joint::ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    const Transform& transform = *QueryTransform();
    axis = m_Axis;
    // Compares the squared length, so an axis shorter than about 0.003 counts as zero and becomes
    // X.
    if (axis.x * axis.x + axis.y * axis.y + axis.z * axis.z < kMinAxis)
        axis = Vector3f(1, 0, 0);
    anchor = transform.TransformPoint(m_Anchor);
    // The normal starts perpendicular to both axis and anchor offset. A zero anchor, or one along
    // the axis, gives a zero vector here, and OrthoNormalize then picks a perpendicular.
    normal = Cross(axis, m_Anchor);
    OrthoNormalize(axis, normal);
    axis = transform.TransformDirection(axis);
    normal = transform.TransformDirection(normal);
}

Vector3f Joint::CalculateConnectedAnchor()
{
    Rigidbody* connected = m_ConnectedBody;
    const Transform* other = connected != nullptr ? connected->QueryTransform() : nullptr;
    // Derives the connected anchor from the joint's own anchor, so both ends start at the same
    // world point. It is stored in the connected body's space, or in world space when there is no
    // body.
    if (m_AutoConfigureConnectedAnchor)
    {
        const Vector3f point = QueryTransform()->TransformPoint(m_Anchor);
        if (other == nullptr)
        {
            m_ConnectedAnchor = point;
            return point;
        }
        m_ConnectedAnchor = other->InverseTransformPoint(point);
    }
    return other != nullptr ? other->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::FillJointFrames(JointDesc& desc, int flags)
{
    Vector3f anchor, axis, normal;
    ComputeWorldFrame(anchor, axis, normal);
    // Called whatever the flags are, so with auto-configuration m_ConnectedAnchor is refreshed
    // even when just the axes are reloaded.
    const Vector3f connectedAnchor = CalculateConnectedAnchor();
    const Transform& own = *QueryTransform();
    Rigidbody* connected = m_ConnectedBody;
    const Transform* other = connected != nullptr ? connected->QueryTransform() : nullptr;
    // Slot 0 is the own body and slot 1 the other side. The offset from the position is converted
    // as a direction, not as a point.
    if (flags & kJointFrameAnchors)
        desc.localAnchor[0] = ToKit(own.InverseTransformDirection(anchor - own.GetPosition()));
    if (flags & kJointFrameAxes)
    {
        desc.localNormal[0] = ToKit(own.InverseTransformDirection(normal));
        desc.localAxis[0] = ToKit(own.InverseTransformDirection(axis));
    }
    if (other != nullptr)
    {
        if (flags & kJointFrameAnchors)
            desc.localAnchor[1] = ToKit(other->InverseTransformDirection(connectedAnchor - other->GetPosition()));
        if (flags & kJointFrameAxes)
        {
            desc.localAxis[1] = ToKit(other->InverseTransformDirection(axis));
            desc.localNormal[1] = ToKit(other->InverseTransformDirection(normal));
        }
        return;
    }
    // Without a connected body, slot 1 is the world itself, so world values go in unconverted.
    if (flags & kJointFrameAnchors)
        desc.localAnchor[1] = ToKit(connectedAnchor);
    if (flags & kJointFrameAxes)
    {
        desc.localAxis[1] = ToKit(axis);
        desc.localNormal[1] = ToKit(normal);
    }
}

bool Joint::FillJointDesc(JointDesc& desc, int bodyIndex)
{
    desc.maxForce = KitLimit(m_BreakForce);
    desc.maxTorque = KitLimit(m_BreakTorque);
    desc.userData = this;
    desc.jointFlags =
        m_EnableCollision ? (desc.jointFlags | kJointCollisionEnabled) : (desc.jointFlags & ~kJointCollisionEnabled);
    GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* own = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (own == nullptr)
    {
        ReleaseJoint();
        return false;
    }
    // Keeps the index at 0 or 1, so that 1 - i is always the other slot.
    const int i = bodyIndex & 1;
    bool changed = false;
    Actor* ownActor = MainActorOf(*own);
    if (desc.actors[i] != ownActor)
    {
        desc.actors[i] = ownActor;
        changed = true;
    }
    Rigidbody* connected = m_ConnectedBody;
    Actor* otherActor = nullptr;
    if (connected != nullptr && IsActive(*connected))
        otherActor = MainActorOf(*connected);
    // A live joint is dropped when either actor differs from the saved description; the caller
    // then creates a new one between the right actors.
    if (desc.actors[1 - i] != otherActor || changed)
    {
        desc.actors[1 - i] = otherActor;
        ReleaseJoint();
    }
    // A joint that survived keeps the frames read by SaveToDesc, since recomputing them from the
    // current poses would move its rest position.
    if (m_Joint == nullptr)
        FillJointFrames(desc, kJointFrameAll);
    return true;
}

} // namespace Orvex
