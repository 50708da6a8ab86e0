#include "engine/network/ObservedStates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace Orvex
{
namespace
{
constexpr float kPositionThreshold = 0.00001f;
constexpr float kRotationThreshold = 0.0001f;
constexpr float kAnimationThreshold = 0.01f;

// The four values were mostly just stored one by one: each is loaded on its
// own (volatile, so that no wider load merges them and waits for all those
// stores to retire) and divided in registers.
[[gnu::always_inline]] inline void NormalizeRotation(float* q)
{
    const volatile float* in = q;
    const float x = in[0], y = in[1], z = in[2], w = in[3];
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 0.00001f)
    {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return;
    }
#ifdef __SSE2__
    // One four-wide division from the registers, as the divider is the
    // slowest step of a received transform.
    _mm_storeu_ps(q, _mm_div_ps(_mm_setr_ps(x, y, z, w), _mm_set1_ps(length)));
#else
    q[0] = x / length;
    q[1] = y / length;
    q[2] = z / length;
    q[3] = w / length;
#endif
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
[[gnu::always_inline]] inline void SerializeFloatState(StatePacker& packer, State& state, const float (&thresholds)[N],
                                                       size_t rotationAt, Arrays&... arrays)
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
