/*
 * Holds the settings of a spring joint, which CreateJoint turns into a Box2D joint. The setters
 * store a value as given; CheckConsistency is where the ranges are applied.
 */
#pragma once

// A spring between the anchors with rest length m_Distance, oscillating at
// m_Frequency (0: rigid) with m_DampingRatio.

#include "engine/physics2d/Joint2D.h"

namespace Orvex
{
class SpringJoint2D : public AnchoredJoint2D
{
    ORVEX_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D, kSpringJoint2DClassID)
public:
    SpringJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void CreateJoint() override;

    float GetDistance() const { return m_Distance; }
    void SetDistance(float distance) { m_Distance = distance; }
    // 0 leaves the spring undamped, 1 damps it critically.
    float GetDampingRatio() const { return m_DampingRatio; }
    void SetDampingRatio(float ratio) { m_DampingRatio = ratio; }
    float GetFrequency() const { return m_Frequency; }
    void SetFrequency(float frequency) { m_Frequency = frequency; }

private:
    // These defaults repeat the values Reset writes, so change both together.
    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f;
};

} // namespace Orvex
