/*
 * Turns the wheel settings into a kit wheel shape and keeps that shape in step with them.
 * CreateShape builds the shape from the stored fields once a rigidbody is found; until then the
 * setters just store their value. With a shape present, a setter also pushes its value to the kit
 * and wakes the actor. Radius and suspension travel go through the world-size getters, so
 * creation, loading, setters and scale changes share one calculation.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/Transform.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// Lower bound for radius, travel and mass. It also keeps the inverse mass finite: a loaded mass of
// 0 becomes 1 / 0.00001, about 100000.
constexpr float kMinSize = 1e-5f;
constexpr float kWakeCounter = 0.4f;
// The scene's second material: no friction of its own, the tire curves do it.
constexpr std::uint16_t kWheelMaterial = 2;
constexpr std::uint32_t kWheelFlags = 6;

// The values are matched to the kit's fields by position, so their order here must follow the
// declaration of TireFunctionDesc.
TireFunctionDesc ToKit(const WheelFrictionCurve& curve)
{
    return {curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue, curve.stiffnessFactor};
}

// A collider without a transform counts as unscaled.
float WorldScaleY(const Collider& collider)
{
    const Transform* transform = collider.QueryTransform();
    return transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
}
} // namespace

WheelCollider::WheelCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode)
{
}

// The collider block is not stored for wheels; the enabled flag comes after the settings.
template <class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance");
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring");
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(WheelCollider)

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f();
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = {1.0f, 0.0f, 0.0f};
    m_Mass = 1.0f;
    m_ForwardFriction = WheelFrictionCurve();
    m_SidewaysFriction = WheelFrictionCurve();
}

void WheelCollider::FitToBounds(const Vector3f* center, const Vector3f* extents)
{
    m_ForwardFriction = WheelFrictionCurve();
    m_SidewaysFriction = WheelFrictionCurve();
    if (center != nullptr && extents != nullptr)
    {
        m_Center = *center;
        m_Radius = extents->y;
        m_SuspensionDistance = 0.1f * extents->y;
        return;
    }
    m_Center = Vector3f();
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
}

void WheelCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, past the setters, so an existing shape has to be given
    // every setting again. Without a shape there is nothing to update, as CreateShape reads the
    // fields itself.
    if (m_Shape != nullptr)
    {
        TransformChanged(kOwnChange | 3);
        m_Shape->SetRadius(GetWorldRadius());
        m_Shape->SetSuspensionTravel(GetWorldSuspensionTravel());
        m_Shape->SetSuspension(m_SuspensionSpring.spring, m_SuspensionSpring.damper, m_SuspensionSpring.targetPosition);
        m_Shape->SetLongitudinalTireForceFunction(ToKit(m_ForwardFriction));
        m_Shape->SetLateralTireForceFunction(ToKit(m_SidewaysFriction));
        m_Shape->SetInverseWheelMass(1.0f / std::max(kMinSize, m_Mass));
        WakeVehicle();
    }
    Super::AwakeAfterLoad(mode);
}

float WheelCollider::GetWorldRadius() const
{
    // The absolute value keeps a mirrored transform usable: radius 0.5 at Y scale -2 gives 1.
    return std::max(kMinSize, std::fabs(m_Radius * WorldScaleY(*this)));
}

float WheelCollider::GetWorldSuspensionTravel() const
{
    return std::max(kMinSize, std::fabs(m_SuspensionDistance * WorldScaleY(*this)));
}

// Does nothing without a shape, so TransformChanged can call it unconditionally.
void WheelCollider::WakeVehicle()
{
    if (m_Shape != nullptr)
        m_Shape->GetActor().WakeUp(kWakeCounter);
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // No separate wake is needed here, since TransformChanged ends with one.
    if (m_Shape != nullptr)
        TransformChanged(3);
}

void WheelCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetWorldRadius());
    WakeVehicle();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspensionTravel(GetWorldSuspensionTravel());
    WakeVehicle();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    // Unlike radius and travel, the spring values are passed on without the transform's scale.
    m_Shape->SetSuspension(spring.spring, spring.damper, spring.targetPosition);
    WakeVehicle();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_ForwardFriction))
        m_ForwardFriction = curve;
    // The kit is updated and the vehicle woken even when the curve is equal to the stored one.
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLongitudinalTireForceFunction(ToKit(m_ForwardFriction));
    WakeVehicle();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLateralTireForceFunction(ToKit(m_SidewaysFriction));
    WakeVehicle();
}

void WheelCollider::SetMass(float mass)
{
    if (mass != m_Mass)
        m_Mass = std::max(kMinSize, mass);
    if (m_Shape == nullptr)
        return;
    m_Shape->SetInverseWheelMass(1.0f / m_Mass);
    WakeVehicle();
}

void WheelCollider::CreateShape(Rigidbody* ignore)
{
    // An earlier shape is removed first, so that a repeated call does not leave two wheels on the
    // actor.
    if (m_Shape != nullptr)
        Cleanup();
    ShapeDesc desc;
    desc.type = ShapeType::kWheel;
    desc.radius = GetWorldRadius();
    desc.wheel.suspensionTravel = GetWorldSuspensionTravel();
    desc.wheel.spring = m_SuspensionSpring.spring;
    desc.wheel.damper = m_SuspensionSpring.damper;
    desc.wheel.targetValue = m_SuspensionSpring.targetPosition;
    desc.wheel.longitudinal = ToKit(m_ForwardFriction);
    desc.wheel.lateral = ToKit(m_SidewaysFriction);
    desc.wheel.inverseWheelMass = 1.0f / std::max(kMinSize, m_Mass);
    desc.wheel.wheelFlags = kWheelFlags;
    desc.materialIndex = kWheelMaterial;
    // Runs before the rigidbody check, so the trigger setting is cleared even when no shape gets
    // made.
    Collider::SetIsTrigger(false);
    if (FindAttachingRigidbody(ignore) == nullptr)
    {
        ReportLogEntry("WheelCollider requires an attached Rigidbody to function.", 0, "", 0, kLogModeError,
                       GetInstanceID());
        // The component stays without a new shape but keeps its settings for a later call.
        return;
    }
    CompleteShapeCreation(desc, false, ignore);
}

// Needs an existing shape, as the pointer is used unchecked. Only these two sizes depend on scale;
// mass, spring and curves stay as they are.
void WheelCollider::ScaleChanged()
{
    m_Shape->SetRadius(GetWorldRadius());
    m_Shape->SetSuspensionTravel(GetWorldSuspensionTravel());
    WakeVehicle();
}

void WheelCollider::TransformChanged(int mask)
{
    // The base class handles the change first, then the vehicle is woken.
    Collider::TransformChanged(mask);
    WakeVehicle();
}

} // namespace Orvex
