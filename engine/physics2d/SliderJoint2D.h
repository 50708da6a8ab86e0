#pragma once

// Lets body A slide along a line at m_Angle against body B, with an optional
// motor and translation limits. The zero angle survives re-creation.

#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/JointRecords2D.h"

namespace Orvex
{
class SliderJoint2D : public AnchoredJoint2D
{
    ORVEX_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D, kSliderJoint2DClassID)
public:
    SliderJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void CreateJoint() override;
    void DestroyJoint(bool forget) override;

    float m_Angle = 0.0f; // degrees
    JointMotor2D m_Motor;
    JointTranslationLimits2D m_TranslationLimits;
    bool m_UseMotor = false;
    bool m_UseLimits = false;

private:
    bool m_HasSavedReferenceAngle = false;
    float m_SavedReferenceAngle = 0.0f; // radians
};

} // namespace Orvex
