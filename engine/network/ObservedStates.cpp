#include "engine/network/ObservedStates.h"

#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kPositionThreshold = 0.00001f;
constexpr float kRotationThreshold = 0.0001f;
constexpr float kAnimationThreshold = 0.01f;

void NormalizeRotation(float (&q)[4])
{
    float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length < 0.00001f)
    {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return;
    }
    for (float& c : q)
        c /= length;
}
} // namespace

void SerializeTransformState(StatePacker& packer, TransformState& state)
{
    packer.Serialize(state.position, 3, kPositionThreshold);
    packer.Serialize(state.rotation, 4, kRotationThreshold);
    packer.Serialize(state.scale, 3, kPositionThreshold);
    if (packer.IsReading())
        NormalizeRotation(state.rotation);
}

void SerializeRigidbodyState(StatePacker& packer, RigidbodyStateRecord& state)
{
    packer.Serialize(state.position, 3, kPositionThreshold);
    packer.Serialize(state.rotation, 4, kRotationThreshold);
    packer.Serialize(state.velocity, 3, kPositionThreshold);
    packer.Serialize(state.angularVelocity, 3, kPositionThreshold);
    if (packer.IsReading())
        NormalizeRotation(state.rotation);
}

void SerializeAnimationStates(StatePacker& packer, std::vector<AnimationStateRecord>& states)
{
    for (AnimationStateRecord& s : states)
    {
        packer.Serialize(s.enabled);
        packer.Serialize(s.weight, kAnimationThreshold);
        packer.Serialize(s.time, kAnimationThreshold);
    }
}

} // namespace Orvex
