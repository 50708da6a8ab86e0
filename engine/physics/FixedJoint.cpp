/*
 * Builds a D6 joint through the base class templates, supplying just the motions and the
 * description type.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
using namespace platform::physics;

template <class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, false, false);
    TransferTail(transfer);
}

ORVEX_IMPLEMENT_CLASS(FixedJoint)

void FixedJoint::Create()
{
    CreateWith<D6JointDesc>(
        [](D6JointDesc& desc)
        {
            // All three linear and all three angular motions must be locked; one left out would
            // not be held by this code.
            desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
            desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kMotionLocked;
        });
}

void FixedJoint::ApplyFrames(int flags)
{
    ApplyFramesWith<D6JointDesc>(flags);
}

void FixedJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionWith<D6JointDesc>(enable);
}

} // namespace Orvex
