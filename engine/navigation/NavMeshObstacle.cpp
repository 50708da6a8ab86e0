/*
 * Presents a game object to navigation as an obstacle that agents steer around or, with m_Carve
 * set, as a box cut out of the mesh. Transform and velocity messages go straight to the crowd,
 * while for carving they only raise change flags. NeedsRecarve weighs those flags against the pose
 * of the last carve, and UpdateCarveShape hands out the box, records the new pose and clears the
 * flags. UpdateCarvingRegistration switches between the two roles when m_Carve changes.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshCarving.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavigationSeams.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kMinSize = 0.00001f;
// Game-object wanted-message bit for velocity reports from physics.
constexpr int kWantsVelocityChange = 32;

NavVec3 ToNav(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

// Used for joining, which needs a crowd with a query. Updates and removal use Crowd() below, as
// they only need the crowd to exist.
NavCrowd* CrowdWithMesh()
{
    NavMeshManager* manager = GetNavMeshManager();
    NavCrowd* crowd = manager != nullptr ? manager->GetCrowd() : nullptr;
    return crowd != nullptr && crowd->Query() != nullptr ? crowd : nullptr;
}

NavCrowd* Crowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}
} // namespace

NavMeshObstacle::NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_RegisterIndex(-1), m_CrowdHandle(-1), m_Velocity(0, 0, 0), m_CarvedPosition(0, 0, 0),
      m_CarvedRotation(0, 0, 0, 0), m_CarvedScale(0, 0, 0), m_CarvedExtentLength(0.0f), m_ChangeFlags(kShapeChanged),
      m_CarvingIndex(-1)
{
    // Qualified because virtual dispatch doesn't reach derived classes from a constructor; this
    // names the version that runs.
    NavMeshObstacle::Reset();
}

template <class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}

ORVEX_IMPLEMENT_CLASS(NavMeshObstacle)

void NavMeshObstacle::InitializeClass()
{
    RegisterMessageHandler<NavMeshObstacle, &NavMeshObstacle::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<NavMeshObstacle, &NavMeshObstacle::OnVelocityChanged>(kDidVelocityChange,
                                                                                 kMessageVelocityChange);
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_MoveThreshold = 0.0f;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Carve = false;
}

void NavMeshObstacle::CheckConsistency()
{
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced as
    // well.
    if (!(m_Radius > kMinSize))
        m_Radius = kMinSize;
    if (!(m_Height > kMinSize))
        m_Height = kMinSize;
    if (!(m_MoveThreshold > 0.0f))
        m_MoveThreshold = 0.0f;
}

void NavMeshObstacle::ResetFromOwner()
{
    GameObject* gameObject = GetGameObjectPtr();
    Vector3f centre;
    Vector3f extents;
    if (gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents))
    {
        // Takes the farthest reach from the object's origin on the positive side. Bounds centred
        // on the origin with extents 0.5, 1, 0.25 give radius 0.5 and height 2.
        SetRadius(std::fmax(centre.x + extents.x, centre.z + extents.z));
        SetHeight(2.0f * (centre.y + extents.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

int NavMeshObstacle::QueryWantedMessages()
{
    return kWantsVelocityChange;
}

// The radius follows the larger of the two horizontal scales, since the obstacle is round, and
// absolute values cope with mirrored objects. With scale -2, 1, 3 and m_Radius 0.5, the result is
// 1.5.
void NavMeshObstacle::GetScaledSize(float* radius, float* height) const
{
    Vector3f scale(1, 1, 1);
    if (Transform* transform = QueryTransform())
        scale = transform->GetWorldScaleLossy();
    *radius = std::fmax(std::fabs(scale.x), std::fabs(scale.z)) * m_Radius;
    *height = std::fabs(scale.y) * m_Height;
}

void NavMeshObstacle::SendPosition()
{
    NavCrowd* crowd = Crowd();
    Transform* transform = QueryTransform();
    if (InCrowd() && crowd != nullptr && transform != nullptr)
        crowd->SetObstaclePosition(m_CrowdHandle, ToNav(transform->GetPosition()));
}

void NavMeshObstacle::SendSize()
{
    NavCrowd* crowd = Crowd();
    if (!InCrowd() || crowd == nullptr)
        return;
    float radius;
    float height;
    GetScaledSize(&radius, &height);
    crowd->SetObstacleSize(m_CrowdHandle, radius, height);
}

void NavMeshObstacle::SetRadius(float radius)
{
    // fmax returns the other operand when one is NaN, so a NaN radius also ends up as the minimum.
    m_Radius = std::fmax(radius, kMinSize);
    SendSize();
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = std::fmax(height, kMinSize);
    SendSize();
}

void NavMeshObstacle::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // An obstacle not yet registered is skipped, because AddToManager does this step itself.
    if (m_RegisterIndex >= 0)
        UpdateCarvingRegistration();
    // Tested after the carving step, which may just have taken the obstacle out of the crowd or
    // put it in.
    if (InCrowd())
    {
        SendPosition();
        SendSize();
    }
}

void NavMeshObstacle::AddToManager()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    manager->RegisterObstacle(*this);
    AddToCrowd();
    // Comes last, because for a carving obstacle it undoes the crowd entry made just before.
    UpdateCarvingRegistration();
}

void NavMeshObstacle::RemoveFromManager()
{
    // Done ahead of the manager check, so the handle is dropped even when no manager exists.
    RemoveFromCrowd();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    manager->UnregisterObstacle(*this);
    if (IsCarving() && manager->GetCarving() != nullptr)
        manager->GetCarving()->RemoveObstacle(m_CarvingIndex);
}

void NavMeshObstacle::AddToCrowd()
{
    NavCrowd* crowd = CrowdWithMesh();
    if (crowd == nullptr || InCrowd())
        return;
    int handle = -1;
    // On failure the handle stays -1, so a later call can try again.
    if (!crowd->AddObstacle(&handle))
        return;
    // Stored before the two sends, which do nothing unless InCrowd() holds.
    m_CrowdHandle = handle;
    SendPosition();
    SendSize();
}

void NavMeshObstacle::RemoveFromCrowd()
{
    if (!InCrowd())
        return;
    if (NavCrowd* crowd = Crowd())
        crowd->RemoveObstacle(m_CrowdHandle);
    // Cleared even when the crowd is already gone, so a dead handle is never used with a later
    // one.
    m_CrowdHandle = -1;
}

void NavMeshObstacle::UpdateCarvingRegistration()
{
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager != nullptr ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    if (m_Carve && !IsCarving())
    {
        // The carving index is taken before leaving the crowd; the branch below likewise gives up
        // carving before joining.
        m_CarvingIndex = carving->AddObstacle(*this);
        RemoveFromCrowd();
    }
    else if (!m_Carve && IsCarving())
    {
        carving->RemoveObstacle(m_CarvingIndex);
        AddToCrowd();
    }
    // Raised even when the role hasn't changed, because this also runs after loading, when the
    // size may be different.
    m_ChangeFlags |= kShapeChanged;
}

void NavMeshObstacle::ReplaceAfterMeshChange()
{
    if (!InCrowd())
        AddToCrowd();
    // A new mesh hasn't been cut by this obstacle, so it must be carved again even if it never
    // moved.
    m_ChangeFlags |= kShapeChanged;
}

// Decides whether the obstacle has changed enough since its last carve to be worth cutting again.
// A refusal leaves the flags raised, so small moves add up: with threshold 0.5, a shift of 0.4 is
// ignored, but once the total reaches 0.6 the test passes.
bool NavMeshObstacle::NeedsRecarve() const
{
    if (m_ChangeFlags == 0)
        return false;
    if (m_ChangeFlags & kShapeChanged)
        return true;
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return false;
    // Comparisons use squared lengths and are strict, so with threshold 0 a message that brought
    // no actual change doesn't trigger a carve.
    const float threshold2 = m_MoveThreshold * m_MoveThreshold;
    if ((m_ChangeFlags & kMoved) && SqrMagnitude(transform->GetPosition() - m_CarvedPosition) > threshold2)
        return true;
    if (m_ChangeFlags & kRotated)
    {
        // The angle between two unit quaternions. The absolute value is needed because q and -q
        // are the same rotation, and the cap at 1 keeps rounding from pushing acos out of its
        // domain.
        const float angle =
            2.0f * std::acos(std::fmin(std::fabs(Dot(transform->GetRotation(), m_CarvedRotation)), 1.0f));
        // Estimates how far the box's corners swing, as angle times size, all squared;
        // m_CarvedExtentLength already holds a squared length. With scale 1, 1, 1, extents 1, 1, 1
        // and angle 0.1 this is 0.01 * 3 * 3 = 0.09, enough for threshold 0.25, whose square is
        // 0.0625.
        if (angle * angle * SqrMagnitude(m_CarvedScale) * m_CarvedExtentLength > threshold2)
            return true;
    }
    if ((m_ChangeFlags & kScaled) &&
        SqrMagnitude(transform->GetWorldScaleLossy() - m_CarvedScale) * m_CarvedExtentLength > threshold2)
        return true;
    return false;
}

// Produces the box for carving and makes the current pose the one NeedsRecarve measures against.
// Calling it without carving the result would lose the pending change.
void NavMeshObstacle::UpdateCarveShape(Matrix4x4f* boxTransform, Vector3f* halfExtents)
{
    Transform* transform = QueryTransform();
    GameObject* gameObject = GetGameObjectPtr();
    Vector3f centre;
    Vector3f extents;
    *halfExtents = gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents)
                       ? extents
                       : Vector3f(m_Radius, m_Height, m_Radius);
    if (transform != nullptr)
    {
        *boxTransform = transform->GetLocalToWorldMatrix();
        // These three must be read together with the matrix, so that later distances are measured
        // from the pose that was cut.
        m_CarvedPosition = transform->GetPosition();
        m_CarvedRotation = transform->GetRotation();
        m_CarvedScale = transform->GetWorldScaleLossy();
    }
    else
    {
        boxTransform->SetIdentity();
    }
    m_CarvedExtentLength = SqrMagnitude(*halfExtents);
    m_ChangeFlags = 0;
}

// Flags are recorded whether or not the obstacle is in the crowd, because carving obstacles depend
// on them. A mask of 9 means moved and scaled, and sends both position and size. Rotation is only
// flagged, since the crowd is given no orientation.
void NavMeshObstacle::OnTransformChanged(MessageData& data)
{
    const int mask = data.GetInt();
    if (mask & 1)
        m_ChangeFlags |= kMoved;
    if (mask & 2)
        m_ChangeFlags |= kRotated;
    if (mask & 8)
        m_ChangeFlags |= kScaled;
    if (!InCrowd())
        return;
    if (mask & 1)
        SendPosition();
    if (mask & 8)
        SendSize();
}

void NavMeshObstacle::OnVelocityChanged(MessageData& data)
{
    const Vector3f* velocity = data.GetObject<Vector3f>();
    if (velocity == nullptr)
        return;
    // Stored before the crowd check, so m_Velocity stays current outside the crowd too.
    m_Velocity = *velocity;
    NavCrowd* crowd = Crowd();
    if (InCrowd() && crowd != nullptr)
        crowd->SetObstacleVelocity(m_CrowdHandle, ToNav(m_Velocity));
}

} // namespace Orvex
