/*
 * Builds a library distance joint from a length and a flag that picks rope or rigid rod. The
 * definition gets the scaled anchors here, and FinalizeCreateJoint then supplies the bodies and
 * makes the joint.
 */
#include "engine/physics2d/DistanceJoint2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"

namespace Orvex
{
template <class TransferFunction>
void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(DistanceJoint2D)

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Keeps the length above zero: a loaded 0 becomes 0.005.
    m_Distance = ClampRange(m_Distance, 0.005f, 1000000.0f);
}

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CreateJoint()
{
    if (!CanCreateJoint())
        return;
    b2DistanceJointDef definition;
    definition.localAnchorA = ToB2(LocalAnchorA());
    definition.localAnchorB = ToB2(LocalAnchorB());
    if (m_MaxDistanceOnly)
        MakeRope(definition, m_Distance);
    else
        MakeRigidDistance(definition, m_Distance);
    // Bodies are not checked here, since FinalizeCreateJoint gives up without two different ones.
    FinalizeCreateJoint(definition);
}

} // namespace Orvex
