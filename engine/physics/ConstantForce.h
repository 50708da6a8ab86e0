#pragma once

// Pushes its game object's rigidbody with four fixed vectors (force and
// torque, each in world and in body space) on every fixed step while it is
// enabled; the forces land before the physics step simulates.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/scene/Behaviour.h"

namespace Orvex
{
constexpr int kConstantForceClassID = 75;

class ConstantForce : public Behaviour
{
    ORVEX_OBJECT_CLASS(ConstantForce, Behaviour, kConstantForceClassID)
public:
    ConstantForce(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;

    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Vector3f force;
    Vector3f relativeForce;
    Vector3f torque;
    Vector3f relativeTorque;

private:
    ListNode<Behaviour> m_FixedNode{this};
};

} // namespace Orvex
