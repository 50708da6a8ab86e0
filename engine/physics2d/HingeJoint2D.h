#pragma once

// Lets body A turn about the anchor against body B, with an optional motor
// and angle limits. The zero angle survives re-creation of the joint.

#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/JointRecords2D.h"

namespace Orvex
{
class HingeJoint2D : public AnchoredJoint2D
{
    ORVEX_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D, kHingeJoint2DClassID)
public:
    HingeJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void CreateJoint() override;
    void DestroyJoint(bool forget) override;

    JointMotor2D m_Motor;
    JointAngleLimit2D m_AngleLimits;
    bool m_UseMotor = false;
    bool m_UseLimits = false;

private:
    bool m_HasSavedReferenceAngle = false;
    float m_SavedReferenceAngle = 0.0f; // radians
};

} // namespace Orvex
