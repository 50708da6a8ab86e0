#pragma once

// Keeps the anchors at m_Distance, or with m_MaxDistanceOnly at most that far apart (a rope).

#include "engine/physics2d/Joint2D.h"

namespace Orvex
{
class DistanceJoint2D : public AnchoredJoint2D
{
    ORVEX_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D, kDistanceJoint2DClassID)
public:
    DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void CreateJoint() override;

    float GetDistance() const { return m_Distance; }
    void SetDistance(float distance) { m_Distance = distance; }
    bool GetMaxDistanceOnly() const { return m_MaxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly) { m_MaxDistanceOnly = maxOnly; }

private:
    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};

} // namespace Orvex
