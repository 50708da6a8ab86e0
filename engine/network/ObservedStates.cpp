#include "engine/network/ObservedStates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace Orvex
{
namespace
{
constexpr float kPositionThreshold = 0.00001f;
constexpr float kRotationThreshold = 0.0001f;
constexpr float kAnimationThreshold = 0.01f;

void NormalizeRotation(float* q)
{
    float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length < 0.00001f)
    {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return;
    }
    for (int i = 0; i < 4; ++i)
        q[i] /= length;
}
} // namespace

// The values of a state go through the packer in one call, in wire order
// (the state's own field order). What is read reaches the state only when it
// is whole: in place when the stream surely holds it, else over a scratch
// copy, copied back per field as the reads wrote it. A state sent is copied
// whole rather than field by field, so the packer's four-float loads are
// each served by one store instead of waiting for several to retire. A whole
// read rotation is normalised, at rotationAt.
template <size_t N, class State, class... Arrays>
void SerializeFloatState(StatePacker& packer, State& state, const float (&thresholds)[N], size_t rotationAt,
                         Arrays&... arrays)
{
    static_assert(std::is_trivially_copyable_v<State> && sizeof(State) == N * sizeof(float));
    static_assert((std::extent_v<Arrays> + ...) == N);
    float values[N];
    if (packer.IsWriting())
    {
        std::memcpy(values, &state, sizeof(State));
        packer.Serialize(values, thresholds, int(N));
        return;
    }
    if (packer.ReadsWhole(int(N)))
    {
        // In place: a scratch copy read back whole would wait on each of the
        // value-sized stores the read made.
        float* inPlace = reinterpret_cast<float*>(&state);
        packer.Serialize(inPlace, thresholds, int(N));
        NormalizeRotation(inPlace + rotationAt);
        return;
    }
    float* at = values;
    ((at = std::copy(std::begin(arrays), std::end(arrays), at)), ...);
    packer.Serialize(values, thresholds, int(N));
    if (!packer.ReadOK())
        return;
    NormalizeRotation(values + rotationAt);
    const float* from = values;
    ((std::copy(from, from + std::size(arrays), std::begin(arrays)), from += std::size(arrays)), ...);
}

void SerializeTransformState(StatePacker& packer, TransformState& state)
{
    constexpr float p = kPositionThreshold, r = kRotationThreshold;
    static constexpr float kThresholds[10] = {p, p, p, r, r, r, r, p, p, p};
    static_assert(offsetof(TransformState, rotation) == 3 * sizeof(float) &&
                  offsetof(TransformState, scale) == 7 * sizeof(float));
    SerializeFloatState(packer, state, kThresholds, 3, state.position, state.rotation, state.scale);
}

void SerializeRigidbodyState(StatePacker& packer, RigidbodyStateRecord& state)
{
    constexpr float p = kPositionThreshold, r = kRotationThreshold;
    static constexpr float kThresholds[13] = {p, p, p, r, r, r, r, p, p, p, p, p, p};
    static_assert(offsetof(RigidbodyStateRecord, rotation) == 3 * sizeof(float) &&
                  offsetof(RigidbodyStateRecord, velocity) == 7 * sizeof(float) &&
                  offsetof(RigidbodyStateRecord, angularVelocity) == 10 * sizeof(float));
    SerializeFloatState(packer, state, kThresholds, 3, state.position, state.rotation, state.velocity,
                        state.angularVelocity);
}

void SerializeAnimationStates(StatePacker& packer, std::vector<AnimationStateRecord>& states)
{
    // Read into a scratch copy, kept only when whole.
    std::vector<AnimationStateRecord> read;
    if (packer.IsReading())
        read = states;
    for (AnimationStateRecord& s : packer.IsReading() ? read : states)
    {
        packer.Serialize(s.enabled);
        packer.Serialize(s.weight, kAnimationThreshold);
        packer.Serialize(s.time, kAnimationThreshold);
    }
    if (packer.IsReading() && packer.ReadOK())
        states.swap(read);
}

} // namespace Orvex
