/*
 * Turns the stored motions, limits, drives and targets into a D6JointDesc and hands it to the kit.
 * Create starts from the live joint's description when one is simulating, lays WriteSettings over
 * it, has FillJointDesc complete it, then loads it into the existing joint or makes a new one.
 * ApplyFrames takes a shorter path that leaves the settings alone. Both bracket their frame work
 * with ExchangeFramesWhenSwapped, so the filling helpers see the own body first whichever slot it
 * takes.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/internal/KitConversions.h"

#include <cfloat>
#include <utility>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// Compared with a squared length, so the effective cut-off is about 0.0032: an axis of (0.003, 0,
// 0) squares to 9e-6 and counts as zero, while (0.004, 0, 0) gives 1.6e-5 and is kept.
constexpr float kMinLength = 1e-5f;

// Angular limits pass through JointRadians and linear ones go over unchanged, so a wrong flag puts
// the value in the wrong unit. The fields are matched by position, not by name.
SoftLimitDesc KitLimit(const SoftJointLimit& limit, bool angular)
{
    return {angular ? JointRadians(limit.limit) : limit.limit, limit.bounciness, limit.spring, limit.damper};
}

DriveDesc KitDrive(const JointDrive& drive)
{
    return {drive.mode, drive.positionSpring, drive.positionDamper, drive.maximumForce};
}
} // namespace

// The order, the name strings and the Align after the two bools make up the stored layout; moving
// or renaming an entry changes how saved joints read back.
template <class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    transfer.Align();
    TransferTail(transfer);
}

ORVEX_IMPLEMENT_CLASS(ConfigurableJoint)

void ConfigurableJoint::Reset()
{
    Super::Reset();
    m_XMotion = m_YMotion = m_ZMotion = kMotionFree;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = kMotionFree;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = SoftJointLimit();
    m_AngularYLimit = m_AngularZLimit = SoftJointLimit();
    m_XDrive = m_YDrive = m_ZDrive = JointDrive();
    m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = Vector3f();
    m_TargetRotation = Quaternionf();
    m_TargetVelocity = Vector3f();
    m_TargetAngularVelocity = Vector3f();
    m_SecondaryAxis = Vector3f(0, 1, 0);
}

// The anchor is transformed from local space in both modes; m_ConfiguredInWorldSpace concerns the
// two directions alone.
void ConfigurableJoint::ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    const Transform& transform = *QueryTransform();
    axis = m_Axis;
    if (SqrMagnitude(axis) < kMinLength)
        axis = Vector3f(1, 0, 0);
    normal = m_SecondaryAxis;
    // The axis leads: it keeps its direction and the normal is bent to be perpendicular to it. A
    // zero axis has to be replaced before this, as it has no direction to normalise.
    OrthoNormalize(axis, normal);
    anchor = transform.TransformPoint(m_Anchor);
    if (m_ConfiguredInWorldSpace)
        return;
    axis = transform.TransformDirection(axis);
    normal = transform.TransformDirection(normal);
}

void ConfigurableJoint::WriteSettings(D6JointDesc& desc) const
{
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    desc.twistMotion = m_AngularXMotion;
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    desc.linearLimit = KitLimit(m_LinearLimit, false);
    desc.swing1Limit = KitLimit(m_AngularYLimit, true);
    desc.swing2Limit = KitLimit(m_AngularZLimit, true);
    SoftLimitDesc low = KitLimit(m_LowAngularXLimit, true);
    SoftLimitDesc high = KitLimit(m_HighAngularXLimit, true);
    // The kit gets the smaller angle as the low end. Whole limits trade places, so bounciness,
    // spring and damper stay with their angle: low 30 and high -20 become low -20 and high 30.
    if (low.value > high.value)
        std::swap(low, high);
    desc.twistLimitLow = low;
    desc.twistLimitHigh = high;
    desc.xDrive = KitDrive(m_XDrive);
    desc.yDrive = KitDrive(m_YDrive);
    desc.zDrive = KitDrive(m_ZDrive);
    desc.twistDrive = KitDrive(m_AngularXDrive);
    desc.swingDrive = KitDrive(m_AngularYZDrive);
    desc.slerpDrive = KitDrive(m_SlerpDrive);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    desc.projectionAngle = JointRadians(m_ProjectionAngle);
    // Overwrites the whole flag word, including bits saved from a live joint. Any non-zero mode
    // selects the slerp drive, though all the drives are written either way.
    desc.flags = m_RotationDriveMode != 0 ? kD6SlerpDrive : 0u;
    desc.drivePosition = ToKit(m_TargetPosition);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
}

// With swapped bodies the own body sits in actor slot 1; the frames are
// written own body first and exchanged on the way to and from the kit.
void ConfigurableJoint::ExchangeFramesWhenSwapped(D6JointDesc& desc) const
{
    // The exchange is its own inverse, so calls must come in pairs around the frame work; a single
    // one would leave the frames with the wrong bodies.
    if (!m_SwapBodies)
        return;
    std::swap(desc.localNormal[0], desc.localNormal[1]);
    std::swap(desc.localAxis[0], desc.localAxis[1]);
    std::swap(desc.localAnchor[0], desc.localAnchor[1]);
}

void ConfigurableJoint::Create()
{
    D6JointDesc desc;
    // Only a simulating joint is read back; otherwise the description keeps its defaults. Saving
    // must precede WriteSettings, or the kit's old values would overwrite the new settings.
    if (m_Joint != nullptr && m_Joint->GetState() == kJointSimulating)
        m_Joint->SaveToDesc(desc);
    ExchangeFramesWhenSwapped(desc);
    WriteSettings(desc);
    // The own body goes to actor slot 1 when swapped, else to slot 0. On failure nothing is loaded
    // or created.
    if (!FillJointDesc(desc, m_SwapBodies ? 1 : 0))
        return;
    ExchangeFramesWhenSwapped(desc);
    if (m_Joint != nullptr)
    {
        m_Joint->LoadFromDesc(desc);
        // Loading can leave the joint broken, and then it is released and a fresh one is created
        // from the same description.
        if (m_Joint->GetState() != kJointBroken)
            return;
        ReleaseJoint();
    }
    if (platform::physics::Scene* scene = MainScene())
        m_Joint = scene->CreateJoint(desc);
}

void ConfigurableJoint::ApplyFrames(int flags)
{
    if (!IsLiveAndActive())
        return;
    D6JointDesc desc;
    // The description comes from the kit and WriteSettings is not called, so values changed
    // through the plain setters stay pending until Create.
    m_Joint->SaveToDesc(desc);
    ExchangeFramesWhenSwapped(desc);
    FillJointFrames(desc, flags);
    ExchangeFramesWhenSwapped(desc);
    m_Joint->LoadFromDesc(desc);
}

void ConfigurableJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionWith<D6JointDesc>(enable);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    // Stored first, so the axis is kept for a later Create even when ApplyFrames returns early
    // because the joint is not live.
    m_SecondaryAxis = axis;
    ApplyFrames(kJointFrameAxes);
}

} // namespace Orvex
