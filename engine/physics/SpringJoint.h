#pragma once

// A joint that keeps its anchor within a distance range of the connected
// anchor, pulled back by a spring (the kit's distance joint).

#include "engine/physics/Joint.h"

namespace Orvex
{
constexpr int kSpringJointClassID = 145;

class SpringJoint : public Joint
{
    ORVEX_OBJECT_CLASS(SpringJoint, Joint, kSpringJointClassID)
public:
    SpringJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;

    void Create() override;
    void ApplyFrames(int flags) override;
    void SetEnableCollision(bool enable) override;

    // Take effect at the next Create.
    void SetSpring(float spring) { m_Spring = spring; }
    float GetSpring() const { return m_Spring; }
    void SetDamper(float damper) { m_Damper = damper; }
    float GetDamper() const { return m_Damper; }
    void SetMinDistance(float distance) { m_MinDistance = distance; }
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance) { m_MaxDistance = distance; }
    float GetMaxDistance() const { return m_MaxDistance; }

private:
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};

} // namespace Orvex
