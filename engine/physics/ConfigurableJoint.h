/*
 * Holds the settings as plain fields that the setters merely assign, so a caller can change
 * several and pay for one Create. WriteSettings is the single place where they are translated for
 * the kit. The secondary axis is the exception: its setter also calls ApplyFrames, which updates a
 * live joint at once. No setter checks its argument, and the fields keep what was given; ordering
 * of limits and conversion of angles happen on the description.
 */
#pragma once

// The joint with the kit's whole six-degree-of-freedom model: each linear and
// angular motion locked, limited or free, soft limits, position and velocity
// drives, projection, frames given in local or world space and the option to
// swap the two bodies' places in the kit joint.

#include "engine/base/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointValues.h"

#include <cstdint>

namespace Orvex
{
constexpr int kConfigurableJointClassID = 153;

class ConfigurableJoint : public Joint
{
    ORVEX_OBJECT_CLASS(ConfigurableJoint, Joint, kConfigurableJointClassID)
public:
    // Relies on the member initialisers below for its starting values. Reset assigns the same ones
    // again, so a changed default has to be changed in both places.
    ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void SetEnableCollision(bool enable) override;
    void ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void Create() override;
    void ApplyFrames(int flags) override;

    void SetSecondaryAxis(const Vector3f& axis);
    // Returns the axis as it was set; ComputeWorldFrame orthonormalises a copy and leaves this one
    // alone.
    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }

    // Take effect at the next Create.
    void SetXMotion(int motion) { m_XMotion = motion; }
    void SetYMotion(int motion) { m_YMotion = motion; }
    void SetZMotion(int motion) { m_ZMotion = motion; }
    void SetAngularXMotion(int motion) { m_AngularXMotion = motion; }
    void SetAngularYMotion(int motion) { m_AngularYMotion = motion; }
    void SetAngularZMotion(int motion) { m_AngularZMotion = motion; }
    void SetLinearLimit(const SoftJointLimit& limit) { m_LinearLimit = limit; }
    void SetLowAngularXLimit(const SoftJointLimit& limit) { m_LowAngularXLimit = limit; }
    void SetHighAngularXLimit(const SoftJointLimit& limit) { m_HighAngularXLimit = limit; }
    void SetAngularYLimit(const SoftJointLimit& limit) { m_AngularYLimit = limit; }
    void SetAngularZLimit(const SoftJointLimit& limit) { m_AngularZLimit = limit; }
    void SetXDrive(const JointDrive& drive) { m_XDrive = drive; }
    void SetYDrive(const JointDrive& drive) { m_YDrive = drive; }
    void SetZDrive(const JointDrive& drive) { m_ZDrive = drive; }
    void SetAngularXDrive(const JointDrive& drive) { m_AngularXDrive = drive; }
    void SetAngularYZDrive(const JointDrive& drive) { m_AngularYZDrive = drive; }
    void SetSlerpDrive(const JointDrive& drive) { m_SlerpDrive = drive; }
    void SetProjectionMode(int mode) { m_ProjectionMode = mode; }
    void SetProjectionDistance(float distance) { m_ProjectionDistance = distance; }
    void SetProjectionAngle(float degrees) { m_ProjectionAngle = degrees; }
    void SetRotationDriveMode(int mode) { m_RotationDriveMode = mode; }
    void SetConfiguredInWorldSpace(bool world) { m_ConfiguredInWorldSpace = world; }
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    void SetSwapBodies(bool swap) { m_SwapBodies = swap; }
    bool GetSwapBodies() const { return m_SwapBodies; }
    void SetTargetPosition(const Vector3f& position) { m_TargetPosition = position; }
    void SetTargetRotation(const Quaternionf& rotation) { m_TargetRotation = rotation; }
    void SetTargetVelocity(const Vector3f& velocity) { m_TargetVelocity = velocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity) { m_TargetAngularVelocity = velocity; }

    // The joint's settings as the kit's description (motions, limits, drives, projection, targets).
    void WriteSettings(platform::physics::D6JointDesc& desc) const;

private:
    // The frames of a description between actor order and own-body-first order.
    void ExchangeFramesWhenSwapped(platform::physics::D6JointDesc& desc) const;

    // The linear motions map to the kit's x, y and z. Of the angular ones, X becomes twist, Y
    // swing1 and Z swing2.
    std::int32_t m_XMotion = platform::physics::kMotionFree;
    std::int32_t m_YMotion = platform::physics::kMotionFree;
    std::int32_t m_ZMotion = platform::physics::kMotionFree;
    std::int32_t m_AngularXMotion = platform::physics::kMotionFree;
    std::int32_t m_AngularYMotion = platform::physics::kMotionFree;
    std::int32_t m_AngularZMotion = platform::physics::kMotionFree;
    // One limit serves all three linear axes and is passed without angle conversion.
    SoftJointLimit m_LinearLimit;
    // The twist range may be given in either order, since WriteSettings swaps the converted ends
    // when low exceeds high.
    SoftJointLimit m_LowAngularXLimit;
    SoftJointLimit m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit;
    SoftJointLimit m_AngularZLimit;
    JointDrive m_XDrive;
    JointDrive m_YDrive;
    JointDrive m_ZDrive;
    // Shared by angular Y and Z as the kit's single swing drive, while angular X has its own twist
    // drive.
    JointDrive m_AngularYZDrive;
    JointDrive m_AngularXDrive;
    JointDrive m_SlerpDrive;
    std::int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f; // degrees
    // Zero leaves the slerp flag clear; any other value sets it.
    std::int32_t m_RotationDriveMode = 0;
    // When true, m_Axis and m_SecondaryAxis are taken as world directions, but the anchor is still
    // a local point.
    bool m_ConfiguredInWorldSpace = false;
    // Decides both the actor slot of the own body and whether frames are exchanged, so the two
    // always agree within one Create.
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetVelocity;
    // Handed to the kit as it is, without the JointRadians conversion that the limits and
    // m_ProjectionAngle get.
    Vector3f m_TargetAngularVelocity;
    // Perpendicular to the (1, 0, 0) that ComputeWorldFrame falls back to, so the two form a valid
    // frame without correction.
    Vector3f m_SecondaryAxis{0.0f, 1.0f, 0.0f};
};

} // namespace Orvex
