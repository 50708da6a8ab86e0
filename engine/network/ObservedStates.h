#pragma once

// The synchronised values of the built-in observed kinds, in wire order, so
// a view's state source only gathers and applies them. Transform: local
// position, rotation, scale. Rigidbody: position, rotation, velocity,
// angular velocity. Animation: per state its enabled flag (one bit), weight
// and time (sent when they changed by 0.01 or more).

#include "engine/network/StatePacker.h"
#include "engine/network/internal/FloatStateSerialization.h"

#include <concepts>
#include <cstddef>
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
// identity), and a state that runs out of bits is left as it was. The
// transform and rigidbody are built into their callers: the common receive
// is a few loads a value, and a call's set-up would be a fair part of it.
[[gnu::always_inline]] inline void SerializeTransformState(StatePacker& packer, TransformState& state)
{
    constexpr float p = observed_state::kPositionThreshold, r = observed_state::kRotationThreshold;
    static constexpr float kThresholds[10] = {p, p, p, r, r, r, r, p, p, p};
    static_assert(offsetof(TransformState, rotation) == 3 * sizeof(float) &&
                  offsetof(TransformState, scale) == 7 * sizeof(float));
    observed_state::SerializeFloatState<3>(packer, state, kThresholds, state.position, state.rotation, state.scale);
}

[[gnu::always_inline]] inline void SerializeRigidbodyState(StatePacker& packer, RigidbodyStateRecord& state)
{
    constexpr float p = observed_state::kPositionThreshold, r = observed_state::kRotationThreshold;
    static constexpr float kThresholds[13] = {p, p, p, r, r, r, r, p, p, p, p, p, p};
    static_assert(offsetof(RigidbodyStateRecord, rotation) == 3 * sizeof(float) &&
                  offsetof(RigidbodyStateRecord, velocity) == 7 * sizeof(float) &&
                  offsetof(RigidbodyStateRecord, angularVelocity) == 10 * sizeof(float));
    observed_state::SerializeFloatState<3>(packer, state, kThresholds, state.position, state.rotation,
                                           state.velocity, state.angularVelocity);
}

// What a view's receive of a kind reads over: a kept state of any form, or
// the kind's own floats held apart, packed tight.
template <class Kept, size_t N>
concept KeptStateOfKind = std::same_as<Kept, KeptState> || std::same_as<Kept, KeptFloats<N>>;

// A view's common receive over its kept state, in place, without a packer
// (see ReceiveFloatStateInPlace; a moving rigidbody's every value changes,
// a transform's scale seldom does); false, changing nothing, when the caller
// must read through a packer instead. The reader is the caller's: left
// after the state, or, on false, where it was.
template <KeptStateOfKind<10> Kept>
[[gnu::always_inline]] inline bool ReceiveTransformStateInPlace(BitStream::Reader& reader, Kept& kept, bool overEmpty,
                                                                TransformState& state)
{
    return observed_state::ReceiveFloatStateInPlace<3, 10, false>(reader, kept, overEmpty, state);
}

template <KeptStateOfKind<13> Kept>
[[gnu::always_inline]] inline bool ReceiveRigidbodyStateInPlace(BitStream::Reader& reader, Kept& kept, bool overEmpty,
                                                                RigidbodyStateRecord& state)
{
    return observed_state::ReceiveFloatStateInPlace<3, 13, true>(reader, kept, overEmpty, state);
}

// An update over a kept state known to hold the kind's floats in place (a
// receive chosen for that form, as the ones above choose it once a message
// by the kept state's Floats, or the kind's own floats), with no test of
// the form.
template <KeptStateOfKind<10> Kept>
[[gnu::always_inline]] inline bool ReceiveTransformUpdateInPlace(BitStream::Reader& reader, Kept& kept,
                                                                 TransformState& state)
{
    return observed_state::ReceiveFloatUpdateInPlace<3, 10, false>(reader, kept, state);
}

template <KeptStateOfKind<13> Kept>
[[gnu::always_inline]] inline bool ReceiveRigidbodyUpdateInPlace(BitStream::Reader& reader, Kept& kept,
                                                                 RigidbodyStateRecord& state)
{
    return observed_state::ReceiveFloatUpdateInPlace<3, 13, true>(reader, kept, state);
}

void SerializeAnimationStates(StatePacker& packer, std::vector<AnimationStateRecord>& states);

} // namespace Orvex
