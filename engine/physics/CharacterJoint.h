#pragma once

// The ragdoll joint: its body may twist about the main axis and swing about
// the swing axis within soft limits, never translate, and a rotation drive
// aims it at a target orientation (the kit's six-degree-of-freedom joint).

#include "engine/base/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointValues.h"

namespace Orvex
{
constexpr int kCharacterJointClassID = 144;

class CharacterJoint : public Joint
{
    ORVEX_OBJECT_CLASS(CharacterJoint, Joint, kCharacterJointClassID)
public:
    CharacterJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void SetEnableCollision(bool enable) override;
    void ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void Create() override;
    void ApplyFrames(int flags) override;

    void SetSwingAxis(const Vector3f& axis);
    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    // Take effect at the next Create.
    void SetLowTwistLimit(const SoftJointLimit& limit) { m_LowTwistLimit = limit; }
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& limit) { m_HighTwistLimit = limit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    void SetSwing1Limit(const SoftJointLimit& limit) { m_Swing1Limit = limit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    void SetSwing2Limit(const SoftJointLimit& limit) { m_Swing2Limit = limit; }
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }

    // The orientation the drive aims for (normalised; identity when near zero); needs a kit joint.
    void SetTargetRotation(const Quaternionf& rotation);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    // The frame's world rotation against the transform's, from the last frame computation.
    const Quaternionf& GetFrameRotation() const { return m_FrameRotation; }

    // The joint's settings as the kit's description (motions, converted and ordered limits, drives).
    void WriteSettings(platform::physics::D6JointDesc& desc) const;

private:
    void ApplyDriveOrientation();

    std::uint8_t m_RotationDriveMode = 0;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetAngularVelocity;
    mutable Quaternionf m_FrameRotation;
    Vector3f m_SwingAxis{0.0f, 1.0f, 0.0f};
    float m_RotationDriveSpring = 50.0f;
    float m_RotationDriveDamper = 5.0f;
    float m_RotationDriveMaximumForce = 20.0f;
    SoftJointLimit m_LowTwistLimit{-20.0f};
    SoftJointLimit m_HighTwistLimit{70.0f};
    SoftJointLimit m_Swing1Limit{40.0f};
    SoftJointLimit m_Swing2Limit{0.0f};
};

} // namespace Orvex
