/*
 * Builds a Box2D prismatic joint from the slider's serialised settings. CheckConsistency brings
 * the settings into range, CreateJoint copies them into a joint definition for
 * FinalizeCreateJoint, and DestroyJoint records the live joint's reference angle. That saved angle
 * ties the last two together: a joint destroyed with forget false and then created again keeps its
 * first zero rotation, even if the bodies have turned in between.
 */
#include "engine/physics2d/SliderJoint2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"

#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}

ORVEX_IMPLEMENT_CLASS(SliderJoint2D)

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    constexpr float kLimit = 1000000.0f;
    m_Motor.m_MotorSpeed = ClampRange(m_Motor.m_MotorSpeed, -kLimit, kLimit);
    m_Motor.m_MaximumMotorForce = ClampRange(m_Motor.m_MaximumMotorForce, 0.0f, kLimit);
    m_TranslationLimits.m_LowerTranslation = ClampRange(m_TranslationLimits.m_LowerTranslation, -kLimit, kLimit);
    m_TranslationLimits.m_UpperTranslation = ClampRange(m_TranslationLimits.m_UpperTranslation, -kLimit, kLimit);
    // Runs after both limits are clamped, so the raised value is in range too: lower 5 and upper 2
    // become 5 and 5.
    if (m_TranslationLimits.m_UpperTranslation < m_TranslationLimits.m_LowerTranslation)
        m_TranslationLimits.m_UpperTranslation = m_TranslationLimits.m_LowerTranslation;
    m_Angle = ClampRange(m_Angle, -kLimit, kLimit);
}

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D();
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::CreateJoint()
{
    if (!CanCreateJoint())
        return;
    b2Body* a = GetBodyA();
    b2Body* b = GetConnectedBody();
    if (a == nullptr || b == nullptr)
        return;
    b2PrismaticJointDef definition;
    definition.localAnchorA = ToB2(LocalAnchorA());
    definition.localAnchorB = ToB2(LocalAnchorB());
    const float angle = m_Angle * kDegreesToRadians;
    // A unit vector in body A's local frame, so the line turns with body A: 0 degrees gives (1,
    // 0), 90 gives (0, 1).
    definition.localAxisA.Set(std::cos(angle), std::sin(angle));
    // Without a saved angle, the bodies' present relative rotation becomes the joint's zero.
    definition.referenceAngle = m_HasSavedReferenceAngle ? m_SavedReferenceAngle : b->GetAngle() - a->GetAngle();
    definition.enableLimit = m_UseLimits;
    definition.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    definition.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    definition.enableMotor = m_UseMotor;
    definition.maxMotorForce = m_Motor.m_MaximumMotorForce;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    FinalizeCreateJoint(definition);
}

void SliderJoint2D::DestroyJoint(bool forget)
{
    if (forget)
        m_HasSavedReferenceAngle = false;
    else if (GetJoint() != nullptr)
    {
        // Must be read before the base call below, which gets rid of the joint. With no live
        // joint, an angle saved earlier stays in force.
        m_SavedReferenceAngle = static_cast<b2PrismaticJoint*>(GetJoint())->GetReferenceAngle();
        m_HasSavedReferenceAngle = true;
    }
    Super::DestroyJoint(forget);
}

} // namespace Orvex
