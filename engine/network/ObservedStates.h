#pragma once

// The synchronised values of the built-in observed kinds, in wire order, so
// a view's state source only gathers and applies them. Transform: local
// position, rotation, scale. Rigidbody: position, rotation, velocity,
// angular velocity. Animation: per state its enabled flag (one bit), weight
// and time (sent when they changed by 0.01 or more).

#include "engine/network/StatePacker.h"

#include <vector>

namespace Orvex
{
struct TransformState
{
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1}; // x, y, z, w
    float scale[3] = {1, 1, 1};
};

struct RigidbodyStateRecord
{
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
    float velocity[3] = {0, 0, 0};
    float angularVelocity[3] = {0, 0, 0};
};

struct AnimationStateRecord
{
    bool enabled = false;
    float weight = 0;
    float time = 0;
};

// When reading, the rotation comes back normalised (a near-zero one as the
// identity), and a state that runs out of bits is left as it was.
void SerializeTransformState(StatePacker& packer, TransformState& state);
void SerializeRigidbodyState(StatePacker& packer, RigidbodyStateRecord& state);
void SerializeAnimationStates(StatePacker& packer, std::vector<AnimationStateRecord>& states);

} // namespace Orvex
