/*
 * Keeps local dimensions and a centre in fields and pushes them, scaled by the transform, into the
 * live shape if there is one. A setter stores its value first and stops there while m_Shape is
 * null; CreateShape later reads the same fields. New dimensions go to the shape directly, whereas
 * centre and direction changes go through TransformChanged of the base class. World sizes are
 * computed on demand, not cached, so a scale change just needs them pushed again.
 */
#include "engine/physics/PrimitiveColliders.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/physics/internal/PhysicsMath.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// Lower bound for the sphere and capsule sizes handed to the kit, so that a zero radius, height or
// scale still gives a positive number.
constexpr float kMinSize = 1e-5f;

// Mirroring makes a scale negative, but sizes must not be, so (-2, 1, 1) comes back as (2, 1, 1).
// Without a transform the scale counts as 1.
Vector3f WorldScale(const Collider& collider)
{
    const Transform* transform = collider.QueryTransform();
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
} // namespace

// --- Box ---------------------------------------------------------------------

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_CLASS(BoxCollider)

void BoxCollider::Reset()
{
    Super::Reset();
    // Going through the setters lets a live shape follow the defaults.
    SetCenter(Vector3f());
    SetSize(Vector3f(1, 1, 1));
}

void BoxCollider::ResetFromOwner()
{
    Vector3f centre, extents;
    // The bounds come as half extents, hence the doubling below; the fallback of 0.5 gives the
    // same unit cube as Reset.
    if (!GetOwnerLocalBounds(centre, extents))
        extents = Vector3f(0.5f, 0.5f, 0.5f);
    SetSize(extents * 2.0f);
    SetCenter(centre);
}

void BoxCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so SetSize and SetCenter would find them equal to their
    // argument and return early. The shape is therefore brought up to date here without them.
    if (m_Shape != nullptr)
    {
        m_Shape->SetDimensions(ToKit(GetWorldHalfExtents()));
        TransformChanged(kOwnChange | 3);
    }
    Super::AwakeAfterLoad(mode);
}

// A size of (2, 1, 1) under scale (-3, 1, 1) gives (3, 0.5, 0.5).
Vector3f BoxCollider::GetWorldHalfExtents() const
{
    const Vector3f s = WorldScale(*this);
    return {std::fabs(s.x * m_Size.x * 0.5f), std::fabs(s.y * m_Size.y * 0.5f), std::fabs(s.z * m_Size.z * 0.5f)};
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (size == m_Size)
        return;
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(ToKit(GetWorldHalfExtents()));
    // Must follow the resize, so that a mass worked out from the shapes sees the new dimensions.
    RefreshRigidbodyMass();
    UpdateCCD();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    if (center == m_Center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kOwnChange | 3);
}

void BoxCollider::CreateShape(Rigidbody* ignore)
{
    Cleanup();
    ShapeDesc desc;
    desc.type = ShapeType::kBox;
    desc.dimensions = ToKit(GetWorldHalfExtents());
    CompleteShapeCreation(desc, true, ignore);
}

// Needs a live shape: unlike the setters, it uses m_Shape without a test.
void BoxCollider::ScaleChanged()
{
    m_Shape->SetDimensions(ToKit(GetWorldHalfExtents()));
    UpdateCCD();
}

float BoxCollider::GetCCDSize() const
{
    const Vector3f h = GetWorldHalfExtents();
    // The thinnest side decides: half extents (2, 0.1, 1) give 0.1.
    return std::min({h.x, h.y, h.z});
}

// --- Sphere ------------------------------------------------------------------

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_CLASS(SphereCollider)

void SphereCollider::Reset()
{
    Super::Reset();
    SetRadius(0.5f);
    SetCenter(Vector3f());
}

void SphereCollider::ResetFromOwner()
{
    Vector3f centre, extents;
    const bool found = GetOwnerLocalBounds(centre, extents);
    // The largest half extent makes the sphere reach the farthest face, though corners of the
    // bounds may stick out: (1, 2, 0.5) gives radius 2.
    SetRadius(found ? std::max(extents.x, std::max(extents.y, extents.z)) : 0.5f);
    SetCenter(centre);
}

void SphereCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        m_Shape->SetRadius(GetWorldRadius());
        TransformChanged(kOwnChange | 3);
    }
    Super::AwakeAfterLoad(mode);
}

// A sphere cannot be stretched along one axis, so the largest scale applies to the whole: radius
// 0.5 under scale (1, 3, 2) becomes 1.5.
float SphereCollider::GetWorldRadius() const
{
    const Vector3f s = WorldScale(*this);
    return std::max(kMinSize, std::fabs(m_Radius * std::max({s.x, s.y, s.z})));
}

void SphereCollider::SetRadius(float radius)
{
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetWorldRadius());
    RefreshRigidbodyMass();
    UpdateCCD();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    if (center == m_Center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kOwnChange | 3);
}

void SphereCollider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    // Rotation does not change a sphere's outline, so its moved centre and the radius on each axis
    // already form the tight box.
    center = QueryTransform()->TransformPoint(m_Center);
    const float r = GetWorldRadius();
    extents = Vector3f(r, r, r);
}

void SphereCollider::CreateShape(Rigidbody* ignore)
{
    Cleanup();
    ShapeDesc desc;
    desc.type = ShapeType::kSphere;
    desc.radius = GetWorldRadius();
    CompleteShapeCreation(desc, true, ignore);
}

void SphereCollider::ScaleChanged()
{
    m_Shape->SetRadius(GetWorldRadius());
    UpdateCCD();
}

// --- Capsule -----------------------------------------------------------------

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_CLASS(CapsuleCollider)

void CapsuleCollider::Reset()
{
    Super::Reset();
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetDirection(1);
    SetCenter(Vector3f());
}

void CapsuleCollider::ResetFromOwner()
{
    Vector3f centre, extents;
    const bool found = GetOwnerLocalBounds(centre, extents);
    // The y extent gives the full height, caps included, and the wider of x and z the radius:
    // (0.5, 1, 0.25) becomes radius 0.5 and height 2.
    SetRadius(found ? std::max(extents.x, extents.z) : 0.5f);
    SetHeight(found ? 2.0f * extents.y : 1.0f);
    SetCenter(centre);
}

void CapsuleCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Both sizes are pushed, because the loaded values reached the fields without passing
        // through SetRadius or SetHeight.
        m_Shape->SetRadius(GetWorldRadius());
        m_Shape->SetHeight(GetWorldCylinderHeight());
        TransformChanged(kOwnChange | 3);
    }
    Super::AwakeAfterLoad(mode);
}

// The caps stay round, so the larger of the x and z scales wins: radius 0.5 under scale (2, 1, 3)
// becomes 1.5.
float CapsuleCollider::GetWorldRadius() const
{
    const Vector3f s = WorldScale(*this);
    return std::max(kMinSize, m_Radius * std::max(s.x, s.z));
}

float CapsuleCollider::GetWorldCylinderHeight() const
{
    const Vector3f s = WorldScale(*this);
    const float r = m_Radius * std::max(s.x, s.z);
    // Height 2 with radius 0.5 at scale 1 leaves a cylinder of 1. Height 1 with the same radius
    // leaves 0, which is raised to kMinSize, so a capsule shorter than its caps ends up nearly a
    // sphere instead of getting a negative length.
    return std::max(kMinSize, std::max(kMinSize, std::fabs(m_Height * s.y)) - 2.0f * r);
}

Quaternionf CapsuleCollider::GetShapeTurn() const
{
    // The kit's capsule lies along its local Y.
    if (m_Direction == 0)
        return {0.0f, 0.0f, 0.70710677f, 0.70710677f};
    // A quarter turn about X carries Y onto Z; the one above, about Z, carries Y onto the X axis.
    if (m_Direction == 2)
        return {0.70710677f, 0.0f, 0.0f, 0.70710677f};
    // Half a turn about X, which leaves the capsule upright since both of its ends are alike.
    // Values other than 0 and 2 end up here too.
    return {1.0f, 0.0f, 0.0f, -4.371139e-8f};
}

void CapsuleCollider::SetRadius(float radius)
{
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetWorldRadius());
    RefreshRigidbodyMass();
    UpdateCCD();
}

void CapsuleCollider::SetHeight(float height)
{
    if (height == m_Height)
        return;
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetHeight(GetWorldCylinderHeight());
    RefreshRigidbodyMass();
    UpdateCCD();
}

void CapsuleCollider::SetDirection(int direction)
{
    if (direction == m_Direction)
        return;
    m_Direction = direction;
    // The world radius and height do not read m_Direction, so the shape is turned, not resized.
    if (m_Shape != nullptr)
        TransformChanged(kOwnChange);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    if (center == m_Center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kOwnChange | 3);
}

void CapsuleCollider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    GetShapeWorldPose(position, rotation);
    const float h = GetWorldCylinderHeight() * 0.5f;
    const float r = GetWorldRadius();
    // The tight box of a capsule is the box around its two cap centres, grown by the radius on
    // each axis. With cylinder length 1 lying along world X and radius 0.5, the cap centres are
    // 0.5 either side of the middle and the extents are (1, 0.5, 0.5).
    const Vector3f top = position + Rotate(rotation, Vector3f(0, h, 0));
    const Vector3f bottom = position + Rotate(rotation, Vector3f(0, -h, 0));
    const Vector3f min(std::min(top.x, bottom.x), std::min(top.y, bottom.y), std::min(top.z, bottom.z));
    const Vector3f max(std::max(top.x, bottom.x), std::max(top.y, bottom.y), std::max(top.z, bottom.z));
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f + Vector3f(r, r, r);
}

void CapsuleCollider::CreateShape(Rigidbody* ignore)
{
    Cleanup();
    ShapeDesc desc;
    desc.type = ShapeType::kCapsule;
    desc.radius = GetWorldRadius();
    desc.height = GetWorldCylinderHeight();
    CompleteShapeCreation(desc, true, ignore);
}

void CapsuleCollider::ScaleChanged()
{
    m_Shape->SetRadius(GetWorldRadius());
    m_Shape->SetHeight(GetWorldCylinderHeight());
    UpdateCCD();
}

} // namespace Orvex
