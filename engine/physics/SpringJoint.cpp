/*
 * Keeps the settings of a spring joint and hands them to the kit as a distance joint. Create fills
 * the descriptor through the shared template of the base class, and the other overrides name the
 * same descriptor type, so all three must agree on it. Setters only store values, which reach the
 * kit when Create runs.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/core/object/ClassImplementation.h"

#include <algorithm>

namespace Orvex
{
using namespace platform::physics;

template <class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, false, true);
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_Damper, "m_Damper");
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    TransferTail(transfer);
}

ORVEX_IMPLEMENT_CLASS(SpringJoint)

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::Create()
{
    CreateWith<DistanceJointDesc>(
        [this](DistanceJointDesc& desc)
        {
            desc.spring.spring = m_Spring;
            desc.spring.damper = m_Damper;
            // The two limits are sorted, so swapped settings still give a valid range: a minimum
            // of 3 and a maximum of 1 become 1 to 3.
            desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
            desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
            desc.flags |= kDistanceMaxEnabled | kDistanceMinEnabled | kDistanceSpringEnabled;
        });
}

void SpringJoint::ApplyFrames(int flags)
{
    ApplyFramesWith<DistanceJointDesc>(flags);
}

void SpringJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionWith<DistanceJointDesc>(enable);
}

} // namespace Orvex
