#pragma once

// A joint that lets its body turn about one axis, with optional angular
// limits, a motor and a spring (the kit's revolute joint).

#include "engine/physics/Joint.h"
#include "engine/physics/JointValues.h"

namespace Orvex
{
constexpr int kHingeJointClassID = 59;

class HingeJoint : public Joint
{
    ORVEX_OBJECT_CLASS(HingeJoint, Joint, kHingeJointClassID)
public:
    HingeJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Create() override;
    void ApplyFrames(int flags) override;
    void SetEnableCollision(bool enable) override;

    // Take effect at the next Create.
    void SetLimits(const JointLimits& limits) { m_Limits = limits; }
    const JointLimits& GetLimits() const { return m_Limits; }
    void SetSpring(const JointSpring& spring) { m_Spring = spring; }
    const JointSpring& GetSpring() const { return m_Spring; }
    void SetMotor(const JointMotor& motor) { m_Motor = motor; }
    const JointMotor& GetMotor() const { return m_Motor; }
    void SetUseLimits(bool use) { m_UseLimits = use; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetUseSpring(bool use) { m_UseSpring = use; }

    // The hinge's settings as the kit's revolute description (limits clamped, converted, ordered).
    void WriteSettings(platform::physics::RevoluteJointDesc& desc) const;

private:
    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};

} // namespace Orvex
