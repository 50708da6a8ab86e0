/*
 * Creates a revolute joint with optional motor and limits, converting the component's degrees to
 * the library's radians. It also carries the joint's zero angle from one library joint to the
 * next: DestroyJoint saves it and CreateJoint uses it again, until a destroy that forgets clears
 * it.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"

#include <utility>

namespace Orvex
{
template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

ORVEX_IMPLEMENT_CLASS(HingeJoint2D)

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampRange(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    m_Motor.m_MaximumMotorForce = ClampRange(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
    m_AngleLimits.m_LowerAngle = ClampRange(m_AngleLimits.m_LowerAngle, -1000000.0f, 1000000.0f);
    m_AngleLimits.m_UpperAngle = ClampRange(m_AngleLimits.m_UpperAngle, -1000000.0f, 1000000.0f);
}

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D();
    m_AngleLimits = JointAngleLimit2D();
}

void HingeJoint2D::CreateJoint()
{
    if (!CanCreateJoint())
        return;
    b2Body* a = GetBodyA();
    b2Body* b = GetConnectedBody();
    if (a == nullptr || b == nullptr)
        return;
    b2RevoluteJointDef definition;
    definition.localAnchorA = ToB2(LocalAnchorA());
    definition.localAnchorB = ToB2(LocalAnchorB());
    // Limits are measured from this angle. If A starts at 0.2 and B at 0.5, it is 0.3; a rebuild
    // after B has turned to 0.9 still uses 0.3, where a fresh difference of 0.7 would shift the
    // limits.
    definition.referenceAngle = m_HasSavedReferenceAngle ? m_SavedReferenceAngle : b->GetAngle() - a->GetAngle();
    definition.enableLimit = m_UseLimits;
    float lower = m_AngleLimits.m_LowerAngle * kDegreesToRadians;
    float upper = m_AngleLimits.m_UpperAngle * kDegreesToRadians;
    // The library needs lower <= upper, and CheckConsistency clamps each limit without ordering
    // them: 90 and 0 degrees become 0 and about 1.571 radians.
    if (lower > upper)
        std::swap(lower, upper);
    definition.lowerAngle = lower;
    definition.upperAngle = upper;
    definition.enableMotor = m_UseMotor;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    FinalizeCreateJoint(definition);
}

void HingeJoint2D::DestroyJoint(bool forget)
{
    if (forget)
        m_HasSavedReferenceAngle = false;
    else if (GetJoint() != nullptr)
    {
        // Must be read before the base call, which destroys the joint and clears its pointer. With
        // no joint, an angle saved earlier is kept.
        m_SavedReferenceAngle = static_cast<b2RevoluteJoint*>(GetJoint())->GetReferenceAngle();
        m_HasSavedReferenceAngle = true;
    }
    Super::DestroyJoint(forget);
}

} // namespace Orvex
