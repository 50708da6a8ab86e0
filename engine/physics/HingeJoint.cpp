/*
 * Translates the hinge's motor, limits and spring into a RevoluteJointDesc, with angles converted
 * by JointRadians. Create passes WriteSettings to the base template as a callback, while
 * ApplyFrames and SetEnableCollision need just the description type.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"

#include <utility>

namespace Orvex
{
namespace
{
using namespace platform::physics;

const char* const kLimitsOutOfBounds =
    "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.";

// Both bounds are inclusive: 360 passes silently, while 400 becomes 360 with an error. The two
// line arguments only label the log entry.
void ClampLimit(float& value, int lineBelow, int lineAbove)
{
    if (value < -360.0f)
    {
        value = -360.0f;
        ReportLogEntry(kLimitsOutOfBounds, 0, "", lineBelow, kLogModeError);
    }
    else if (value > 360.0f)
    {
        value = 360.0f;
        ReportLogEntry(kLimitsOutOfBounds, 0, "", lineAbove, kLogModeError);
    }
}
} // namespace

template <class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferTail(transfer);
}

ORVEX_IMPLEMENT_CLASS(HingeJoint)

void HingeJoint::WriteSettings(RevoluteJointDesc& desc) const
{
    desc.motor.velTarget = JointRadians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin != 0;

    // Clamping works on a copy, so m_Limits keeps the given values and the error repeats each time
    // the settings are written.
    JointLimits limits = m_Limits;
    ClampLimit(limits.min, 70, 75);
    ClampLimit(limits.max, 80, 85);
    JointLimitDesc low{JointRadians(limits.min), limits.minBounce, limits.minHardness};
    JointLimitDesc high{JointRadians(limits.max), limits.maxBounce, limits.maxHardness};
    // Bounce and hardness travel with their angle: min 90 and max -30 give a low end from max and
    // a high end from min.
    if (low.value > high.value)
        std::swap(low, high);
    desc.limitLow = low;
    desc.limitHigh = high;

    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = JointRadians(m_Spring.targetPosition);
    // Motor, limit and spring values are written even when switched off; these bits alone tell the
    // kit which to use.
    desc.flags = (m_UseLimits ? kRevoluteLimitEnabled : 0u) | (m_UseMotor ? kRevoluteMotorEnabled : 0u) |
                 (m_UseSpring ? kRevoluteSpringEnabled : 0u);
}

void HingeJoint::Create()
{
    CreateWith<RevoluteJointDesc>([this](RevoluteJointDesc& desc) { WriteSettings(desc); });
}

void HingeJoint::ApplyFrames(int flags)
{
    ApplyFramesWith<RevoluteJointDesc>(flags);
}

void HingeJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionWith<RevoluteJointDesc>(enable);
}

} // namespace Orvex
