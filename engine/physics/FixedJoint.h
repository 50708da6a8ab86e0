#pragma once

// A joint that holds its body rigidly to the connected body or to the world
// (the kit's six-degree-of-freedom joint with every motion locked).

#include "engine/physics/Joint.h"

namespace Orvex
{
constexpr int kFixedJointClassID = 138;

class FixedJoint : public Joint
{
    ORVEX_OBJECT_CLASS(FixedJoint, Joint, kFixedJointClassID)
public:
    FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Create() override;
    void ApplyFrames(int flags) override;
    void SetEnableCollision(bool enable) override;
};

} // namespace Orvex
