/*
 * Drives a kit capsule whose cylinder height is the probe's length, while its radius is chosen
 * when the shape is created. The setters store and push their value without comparing it to the
 * old one, which lets AwakeAfterLoad pass the loaded fields back through them.
 */
#include "engine/physics/RaycastCollider.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/Transform.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr float kMinSize = 1e-5f;
constexpr float kTriggerRadius = 0.05f;
} // namespace

template <class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Length, "m_Length");
}

ORVEX_IMPLEMENT_CLASS(RaycastCollider)

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f();
    m_Length = 1.0f;
}

void RaycastCollider::FitToBounds(const Vector3f* center, const Vector3f* extents)
{
    if (center != nullptr && extents != nullptr)
    {
        // The y extent is half the height, and the shape hangs below m_Center, so the probe runs
        // from the middle of the bounds to their bottom: centre 0 and extent 1 cover 0 down to -1.
        SetLength(extents->y);
        SetCenter(*center);
        return;
    }
    SetLength(1.0f);
    SetCenter(Vector3f());
}

void RaycastCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::AwakeAfterLoad(mode);
}

float RaycastCollider::GetWorldLength() const
{
    const Transform* transform = QueryTransform();
    const float sy = transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
    return std::max(kMinSize, std::fabs(m_Length * sy));
}

void RaycastCollider::SetLength(float length)
{
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetWorldLength());
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(3);
}

void RaycastCollider::CreateShape(Rigidbody* ignore)
{
    Cleanup();
    ShapeDesc desc;
    desc.type = ShapeType::kCapsule;
    // Read here alone, so a changed m_IsTrigger shows in the radius at the next creation.
    desc.radius = m_IsTrigger ? kTriggerRadius : kMinSize;
    desc.height = GetWorldLength();
    desc.capsuleFlags = kCapsuleSweptShape;
    CompleteShapeCreation(desc, true, ignore);
}

void RaycastCollider::ScaleChanged()
{
    // The radius is a constant, so scale affects just the length.
    m_Shape->SetHeight(GetWorldLength());
}

} // namespace Orvex
