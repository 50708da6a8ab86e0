#include "engine/network/ObservedStates.h"

#include <algorithm>
#include <bit>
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

// A near-zero rotation reads as the identity.
[[gnu::always_inline]] inline void StoreNormalizedRotation(float* q, float x, float y, float z, float w)
{
#ifdef __SSE2__
    // The square root without the library's error path (the sum is never
    // negative; broadcast, where clearing the other lanes went through an
    // integer register), and one four-wide division from the registers, as
    // the divider is the slowest step of a received transform.
    const float length = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set1_ps(x * x + y * y + z * z + w * w)));
#else
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
#endif
    if (length < 0.00001f)
    {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return;
    }
#ifdef __SSE2__
    _mm_storeu_ps(q, _mm_div_ps(_mm_setr_ps(x, y, z, w), _mm_set1_ps(length)));
#else
    q[0] = x / length;
    q[1] = y / length;
    q[2] = z / length;
    q[3] = w / length;
#endif
}

// The four values were mostly just stored one by one: each is loaded on its
// own (volatile, so that no wider load merges them and waits for all those
// stores to retire).
[[gnu::always_inline]] inline void NormalizeRotation(float* q)
{
    const volatile float* in = q;
    StoreNormalizedRotation(q, in[0], in[1], in[2], in[3]);
}
} // namespace

// Any other receive: over a scratch copy, kept only when whole. Out of line:
// its array would otherwise cost the common receive a stack guard.
template <size_t RotationAt, size_t N, class... Arrays>
[[gnu::noinline]] void ReadOverScratch(StatePacker& packer, const float (&thresholds)[N], Arrays&... arrays)
{
    float values[N];
    float* at = values;
    ((at = std::copy(std::begin(arrays), std::end(arrays), at)), ...);
    packer.Serialize(values, thresholds, int(N));
    if (!packer.ReadOK())
        return;
    NormalizeRotation(values + RotationAt);
    const float* from = values;
    ((std::copy(from, from + std::size(arrays), std::begin(arrays)), from += std::size(arrays)), ...);
}

// The values of a state go through the packer in one call, in wire order
// (the state's own field order). What is read reaches the state only when it
// is whole: straight from the reads when the stream surely holds it, else
// over a scratch copy, copied back per field as the reads wrote it. A state
// is sent from where it is. A whole read rotation is normalised, at
// RotationAt.
template <size_t RotationAt, size_t N, class State, class... Arrays>
[[gnu::always_inline]] inline void SerializeFloatState(StatePacker& packer, State& state, const float (&thresholds)[N],
                                                       Arrays&... arrays)
{
    static_assert(std::is_trivially_copyable_v<State> && sizeof(State) == N * sizeof(float));
    static_assert((std::extent_v<Arrays> + ...) == N && RotationAt + 4 <= N);
    float* fields = reinterpret_cast<float*>(&state);
    if (packer.IsWriting())
    {
        packer.WriteWholeState<N>(fields, thresholds);
        return;
    }
    // The common receive: each value is stored once where it belongs, the
    // rotation's kept in registers to be normalised, so that the state is
    // not written twice nor read back from stores just made.
    // (Four locals, not an array: an array goes through the stack and its
    // wide reload waits on the narrow stores.)
    float x = 0, y = 0, z = 0, w = 0;
    const auto take = [&](auto index, uint32_t bits)
    {
        constexpr size_t i = decltype(index)::value;
        const float value = std::bit_cast<float>(bits);
        if constexpr (i == RotationAt)
            x = value;
        else if constexpr (i == RotationAt + 1)
            y = value;
        else if constexpr (i == RotationAt + 2)
            z = value;
        else if constexpr (i == RotationAt + 3)
            w = value;
        else
            fields[i] = value;
    };
    if (packer.ReadWholeState<N>(take))
    {
        StoreNormalizedRotation(fields + RotationAt, x, y, z, w);
        return;
    }
    ReadOverScratch<RotationAt>(packer, thresholds, arrays...);
}

void SerializeTransformState(StatePacker& packer, TransformState& state)
{
    constexpr float p = kPositionThreshold, r = kRotationThreshold;
    static constexpr float kThresholds[10] = {p, p, p, r, r, r, r, p, p, p};
    static_assert(offsetof(TransformState, rotation) == 3 * sizeof(float) &&
                  offsetof(TransformState, scale) == 7 * sizeof(float));
    SerializeFloatState<3>(packer, state, kThresholds, state.position, state.rotation, state.scale);
}

void SerializeRigidbodyState(StatePacker& packer, RigidbodyStateRecord& state)
{
    constexpr float p = kPositionThreshold, r = kRotationThreshold;
    static constexpr float kThresholds[13] = {p, p, p, r, r, r, r, p, p, p, p, p, p};
    static_assert(offsetof(RigidbodyStateRecord, rotation) == 3 * sizeof(float) &&
                  offsetof(RigidbodyStateRecord, velocity) == 7 * sizeof(float) &&
                  offsetof(RigidbodyStateRecord, angularVelocity) == 10 * sizeof(float));
    SerializeFloatState<3>(packer, state, kThresholds, state.position, state.rotation, state.velocity,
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
