#pragma once

// A wheel on body A with a sprung suspension along m_Angle against the
// connected body (required), and an optional motor.

#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/JointRecords2D.h"

namespace Orvex
{
class WheelJoint2D : public AnchoredJoint2D
{
    ORVEX_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D, kWheelJoint2DClassID)
public:
    WheelJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void CreateJoint() override;

    JointSuspension2D m_Suspension;
    JointMotor2D m_Motor;
    bool m_UseMotor = false;
};

} // namespace Orvex
