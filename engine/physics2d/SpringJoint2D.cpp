/*
 * Turns a rest length, a frequency and a damping ratio into a Box2D distance joint.
 * CheckConsistency and Reset keep the three settings valid, and CreateJoint passes them through
 * MakeSpring, which needs both bodies in the definition first.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"

namespace Orvex
{
template <class TransferFunction>
void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

ORVEX_IMPLEMENT_CLASS(SpringJoint2D)

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // The lower bound keeps the rest length above zero.
    m_Distance = ClampRange(m_Distance, 0.005f, 1000000.0f);
    m_Frequency = ClampRange(m_Frequency, 0.0f, 1000000.0f);
    m_DampingRatio = ClampRange(m_DampingRatio, 0.0f, 1.0f);
}

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CreateJoint()
{
    if (!CanCreateJoint())
        return;
    b2DistanceJointDef definition;
    definition.localAnchorA = ToB2(LocalAnchorA());
    definition.localAnchorB = ToB2(LocalAnchorB());
    // The stiffness helper reads the bodies' masses.
    definition.bodyA = GetBodyA();
    definition.bodyB = GetConnectedBody();
    // Has to come before MakeSpring, whose stiffness calculation dereferences both bodies. Leaving
    // here creates no joint.
    if (definition.bodyA == nullptr || definition.bodyB == nullptr)
        return;
    // A frequency of 0 gives a rod of fixed length m_Distance instead of a spring.
    MakeSpring(definition, m_Distance, m_Frequency, m_DampingRatio);
    FinalizeCreateJoint(definition);
}

} // namespace Orvex
