/*
 * Feeds four stored vectors to the Rigidbody on the same game object each time FixedUpdate runs.
 * AddToManager and RemoveFromManager link and unlink m_FixedNode in the fixed behaviour manager.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/base/Log.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/KitTypes.h"

namespace Orvex
{
template <class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(force, "m_Force");
    transfer.Transfer(relativeForce, "m_RelativeForce");
    transfer.Transfer(torque, "m_Torque");
    transfer.Transfer(relativeTorque, "m_RelativeTorque");
}

ORVEX_IMPLEMENT_CLASS(ConstantForce)

void ConstantForce::Reset()
{
    Super::Reset();
    force = relativeForce = torque = relativeTorque = Vector3f();
}

void ConstantForce::FixedUpdate()
{
    GameObject* gameObject = GetGameObjectPtr();
    // Looked up on every call instead of cached, so a body added or removed later is noticed and
    // no stale pointer is held.
    auto* body = gameObject != nullptr
                     ? static_cast<Rigidbody*>(gameObject->QueryComponentDerivedFrom(kRigidbodyClassID))
                     : nullptr;
    if (body == nullptr)
    {
        // Logged again on each step for as long as the body is absent.
        ErrorStringObject("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    // The vectors are read afresh here, so a change to the public fields counts from the next
    // step.
    body->AddForce(force, platform::physics::kForce);
    body->AddRelativeForce(relativeForce, platform::physics::kForce);
    body->AddTorque(torque, platform::physics::kForce);
    body->AddRelativeTorque(relativeTorque, platform::physics::kForce);
}

void ConstantForce::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
}

void ConstantForce::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedNode);
}

} // namespace Orvex
