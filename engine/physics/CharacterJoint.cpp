/*
 * Turns the joint's limits, axes and drive into a six-degree-of-freedom description for the kit.
 * Create builds the joint from WriteSettings and then aims the drive at the current rotation.
 * Later changes to axes or collision save the live description, alter it and load it back.
 * ComputeWorldFrame leaves the frame's rotation in m_FrameRotation, which ApplyDriveOrientation
 * needs to express the target in joint space.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/internal/KitConversions.h"
#include "engine/physics/internal/PhysicsMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// Compared with a squared length in ComputeWorldFrame, where it stands for a length of about
// 0.003, and with a plain length in SetTargetRotation.
constexpr float kMinLength = 1e-5f;

SoftLimitDesc KitLimit(const SoftJointLimit& limit, bool angular)
{
    // Only the limit itself is an angle to convert; bounciness, spring and damper pass through
    // unchanged.
    return {angular ? JointRadians(limit.limit) : limit.limit, limit.bounciness, limit.spring, limit.damper};
}

// The twist and swing motions a saved description must keep.
void LimitAngularMotions(D6JointDesc& desc)
{
    desc.swing1Motion = kMotionLimited;
    desc.swing2Motion = kMotionLimited;
    desc.twistMotion = kMotionLimited;
}
} // namespace

template <class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferTail(transfer);
}

ORVEX_IMPLEMENT_CLASS(CharacterJoint)

void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    // Twist is signed, with the low limit normally below zero, while a swing limit is an opening
    // to either side and cannot be negative. A low twist of -200 becomes -180; a swing of -10
    // becomes 0.
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::Reset()
{
    Super::Reset();
    m_RotationDriveSpring = 50.0f;
    m_RotationDriveDamper = 5.0f;
    m_RotationDriveMaximumForce = 20.0f;
    // Each assignment replaces the whole limit, so bounciness, spring and damper return to their
    // defaults as well.
    m_LowTwistLimit = SoftJointLimit{-20.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f};
    m_Swing1Limit = SoftJointLimit{40.0f};
    m_Swing2Limit = SoftJointLimit{0.0f};
}

void CharacterJoint::ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    const Transform& transform = *QueryTransform();
    axis = m_Axis;
    // An axis too short to give a direction falls back to x, so the frame can still be built.
    if (SqrMagnitude(axis) < kMinLength)
        axis = Vector3f(1, 0, 0);
    Vector3f swing = m_SwingAxis;
    OrthoNormalize(axis, swing);
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(axis);
    normal = transform.TransformDirection(swing);
    const Quaternionf frame = QuaternionFromColumns(axis, normal, Cross(axis, normal));
    // Stored even though the method is const, for use by ApplyDriveOrientation. With main axis x
    // and swing axis y the frame equals the transform's rotation, so the product is the identity.
    m_FrameRotation = frame * ConjugateOf(transform.GetRotation());
}

void CharacterJoint::WriteSettings(D6JointDesc& desc) const
{
    desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
    LimitAngularMotions(desc);
    SoftLimitDesc low = KitLimit(m_LowTwistLimit, true);
    SoftLimitDesc high = KitLimit(m_HighTwistLimit, true);
    // The kit gets the limits in rising order: 30 and -10 are passed as -10 and 30. Spring and
    // damper travel with their limit, and the stored members keep the order the user gave.
    if (low.value > high.value)
        std::swap(low, high);
    desc.twistLimitLow = low;
    desc.twistLimitHigh = high;
    desc.swing1Limit = KitLimit(m_Swing1Limit, true);
    desc.swing2Limit = KitLimit(m_Swing2Limit, true);
    const DriveDesc drive{m_RotationDriveMode, m_RotationDriveSpring, m_RotationDriveDamper,
                          m_RotationDriveMaximumForce};
    desc.swingDrive = drive;
    desc.twistDrive = drive;
    desc.slerpDrive = drive;
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    desc.flags = kD6SlerpDrive;
}

void CharacterJoint::Create()
{
    CreateWith<D6JointDesc>([this](D6JointDesc& desc) { WriteSettings(desc); });
    // Must follow creation, as SetTargetRotation does nothing without a kit joint.
    if (m_Joint != nullptr)
        SetTargetRotation(QueryTransform()->GetRotation());
}

void CharacterJoint::ApplyFrames(int flags)
{
    if (!IsLiveAndActive())
        return;
    D6JointDesc desc;
    // Starting from the live description keeps the limits and drives; only the motions and the
    // frames named by the flags are written anew.
    m_Joint->SaveToDesc(desc);
    LimitAngularMotions(desc);
    FillJointFrames(desc, flags);
    m_Joint->LoadFromDesc(desc);
}

void CharacterJoint::SetEnableCollision(bool enable)
{
    if (m_Joint != nullptr)
    {
        D6JointDesc desc;
        m_Joint->SaveToDesc(desc);
        LimitAngularMotions(desc);
        desc.jointFlags =
            enable ? (desc.jointFlags | kJointCollisionEnabled) : (desc.jointFlags & ~kJointCollisionEnabled);
        m_Joint->LoadFromDesc(desc);
    }
    // Stored with or without a live joint, so the choice is not lost when none exists yet.
    m_EnableCollision = enable;
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    ApplyFrames(kJointFrameAxes);
}

void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (m_Joint == nullptr)
        return;
    const float length = std::sqrt(Dot(rotation, rotation));
    // Dividing by the length keeps the target a pure rotation: (0, 0, 0, 2) becomes (0, 0, 0, 1).
    // Near zero the division would blow up, so the identity is used.
    m_TargetRotation = length < kMinLength ? Quaternionf()
                                           : Quaternionf(rotation.x / length, rotation.y / length, rotation.z / length,
                                                         rotation.w / length);
    ApplyDriveOrientation();
}

void CharacterJoint::ApplyDriveOrientation()
{
    if (m_Joint == nullptr)
        return;
    const Quaternionf& f = m_FrameRotation;
    // Inverts the target and turns its axis by the frame rotation. With an identity frame, a
    // target of 90 degrees about y is sent as -90 degrees about y. The result depends on
    // m_FrameRotation, so the frame has to be computed first.
    m_Joint->SetDriveOrientation(ToKit(f * ConjugateOf(m_TargetRotation) * ConjugateOf(f)));
}

} // namespace Orvex
