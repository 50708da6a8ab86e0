/*
 * Builds a Box2D wheel joint from a suspension record and a motor record. CheckConsistency clamps
 * both records, and CreateJoint converts their degrees to radians, fills in the bodies and derives
 * the spring's stiffness from the bodies' masses before handing the definition to
 * FinalizeCreateJoint.
 */
#include "engine/physics2d/WheelJoint2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"

#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

ORVEX_IMPLEMENT_CLASS(WheelJoint2D)

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    constexpr float kLimit = 1000000.0f;
    m_Motor.m_MotorSpeed = ClampRange(m_Motor.m_MotorSpeed, -kLimit, kLimit);
    m_Motor.m_MaximumMotorForce = ClampRange(m_Motor.m_MaximumMotorForce, 0.0f, kLimit);
    m_Suspension.m_DampingRatio = ClampRange(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = ClampRange(m_Suspension.m_Frequency, 0.0f, kLimit);
    m_Suspension.m_Angle = ClampRange(m_Suspension.m_Angle, -kLimit, kLimit);
}

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Suspension = JointSuspension2D();
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CreateJoint()
{
    // A connected rigidbody is required: without one no joint is made, rather than one fixed to
    // the world.
    if (!CanCreateJoint() || GetConnectedRigidbody() == nullptr)
        return;
    b2WheelJointDef definition;
    definition.localAnchorA = ToB2(LocalAnchorA());
    definition.localAnchorB = ToB2(LocalAnchorB());
    // Degrees to radians: 90 / 360 * 2 * 3.1415927 is about 1.5708, which makes the axis below (0,
    // 1) in body A's frame.
    const float angle = m_Suspension.m_Angle / 360.0f * 2.0f * 3.1415927f;
    definition.localAxisA.Set(std::cos(angle), std::sin(angle));
    definition.enableMotor = m_UseMotor;
    // The motor record's force field serves as a torque limit here, since the wheel's motor turns.
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    // Both bodies must be set and checked before SetWheelSuspension, which reads their masses.
    definition.bodyA = GetBodyA();
    definition.bodyB = GetConnectedBody();
    if (definition.bodyA == nullptr || definition.bodyB == nullptr)
        return;
    SetWheelSuspension(definition, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio);
    FinalizeCreateJoint(definition);
}

} // namespace Orvex
