#pragma once

// How the observed kinds' floats go through a packer in one call, kept in a
// header so that a view's receive, whose set-up is a fair part of its cost,
// is built into its caller.

#include "engine/network/KeptFloats.h"
#include "engine/network/KeptState.h"
#include "engine/network/StatePacker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace Orvex
{
namespace observed_state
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
    // Stored as floats (the intrinsic store may alias anything, so a caller's
    // stream position would be reloaded after it).
    typedef float Floats4 __attribute__((vector_size(16), aligned(4)));
    *reinterpret_cast<Floats4*>(q) = Floats4(_mm_div_ps(_mm_setr_ps(x, y, z, w), _mm_set1_ps(length)));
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

// A state's values as a whole read gives them, each stored once where it
// belongs, except the rotation's four, held in registers to be normalised
// from there, so that the state is neither written twice nor read back from
// stores just made. (Four members, not an array: an array goes through the
// stack and its wide reload waits on the narrow stores.)
template <size_t RotationAt>
struct ReadValues
{
    float* fields;
    float x = 0, y = 0, z = 0, w = 0;

    template <size_t I>
    [[gnu::always_inline]] void Put(float value)
    {
        if constexpr (I == RotationAt)
            x = value;
        else if constexpr (I == RotationAt + 1)
            y = value;
        else if constexpr (I == RotationAt + 2)
            z = value;
        else if constexpr (I == RotationAt + 3)
            w = value;
        else
            fields[I] = value;
    }
    [[gnu::always_inline]] void StoreRotation() { StoreNormalizedRotation(fields + RotationAt, x, y, z, w); }
};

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
    // The common receive: each value is stored once where it belongs.
    ReadValues<RotationAt> values{fields};
    const auto take = [&](auto index, uint32_t bits) __attribute__((always_inline))
    { values.template Put<decltype(index)::value>(std::bit_cast<float>(bits)); };
    if (packer.ReadWholeState<N>(take))
    {
        values.StoreRotation();
        return;
    }
    ReadOverScratch<RotationAt>(packer, thresholds, arrays...);
}

// A whole state read over base (N floats) from a reader that surely holds
// it: each value read replaces its base, in place, and goes to the state,
// the rotation normalised.
template <size_t RotationAt, size_t N, class State>
[[gnu::always_inline]] inline void ReadFloatStateOver(BitStream::Reader& reader, float* const base, State& state)
{
    ReadValues<RotationAt> values{reinterpret_cast<float*>(&state)};
    const auto read = [&](auto index) __attribute__((always_inline))
    {
        constexpr size_t i = decltype(index)::value;
        // A value that did not move is its base, which stays as it is. The
        // sent one's path is laid straight: its bits then go to both stores
        // from one register, not through a float register and a jump back.
        const uint64_t window = reader.Peek();
        float value;
        if (window >> 63) [[likely]]
        {
            value = std::bit_cast<float>(uint32_t(window >> 31));
            base[i] = value;
            reader.Skip(33);
        }
        else
        {
            value = base[i];
            reader.Skip(1);
        }
        values.template Put<i>(value);
    };
    [&]<size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    { (read(std::integral_constant<size_t, I>{}), ...); }(std::make_index_sequence<N>{});
    values.StoreRotation();
}

// A state the stream may end within, as it does whenever the state is its
// message's last field and not every value moved, read over the kept state
// (zeros for a first update): where it ends is known only once it is read
// (the reader's ReadFlaggedFields, one load and one check a value). Nothing
// is kept or stored before it is known whole, so a state cut short changes
// nothing (false, the reader where the state begins, for a packer to read
// it from there). Kept is a KeptState or the kind's KeptFloats.
template <size_t RotationAt, size_t N, class State, class Kept>
[[gnu::always_inline]] inline bool ReadFloatStateToItsEnd(BitStream::Reader& reader, Kept& kept, bool overEmpty,
                                                          State& state)
{
    static constexpr float kNoBase[N] = {};
    float* const base = kept.InPlace();
    const float* const over = overEmpty ? kNoBase : base;
    // In registers, one per value (constant indices), until the state is
    // whole; the rotation's as floats, so that they wait for its square root
    // in the vector registers and the others do not crowd them out of the
    // integer ones.
    uint32_t read[N] = {};
    float rotation[4] = {};
    const auto take = [&](auto index, bool moved, uint32_t sent) __attribute__((always_inline))
    {
        constexpr size_t i = decltype(index)::value;
        const uint32_t bits = moved ? sent : std::bit_cast<uint32_t>(over[i]);
        if constexpr (i >= RotationAt && i < RotationAt + 4)
            rotation[i - RotationAt] = std::bit_cast<float>(bits);
        else
            read[i] = bits;
    };
    if (!reader.ReadFlaggedFields<N>(take)) [[unlikely]]
        return false;
    if (overEmpty)
        kept.template ZeroFloats<N>();
    float* const fields = reinterpret_cast<float*>(&state);
    [&]<size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    {
        (((I >= RotationAt && I < RotationAt + 4) ? void(base[I] = rotation[(I - RotationAt) % 4])
                                                   : void(base[I] = fields[I] = std::bit_cast<float>(read[I]))),
         ...);
    }(std::make_index_sequence<N>{});
    StoreNormalizedRotation(fields + RotationAt, rotation[0], rotation[1], rotation[2], rotation[3]);
    return true;
}

// An update over kept floats the caller knows to be the state's N (its
// receive was chosen for that form, so no test of it is made here): where
// every value often moves (oftenWhole), a stream that surely holds them all
// is read with no end check, in place; any other (the state its message's
// last field) as far as the state goes. A state with values that seldom
// move (a transform's scale) is always read so, without the first look.
// False, reading and changing nothing, when the state is cut short.
template <size_t RotationAt, size_t N, bool oftenWhole, class State, class Kept>
[[gnu::always_inline]] inline bool ReceiveFloatUpdateInPlace(BitStream::Reader& reader, Kept& kept, State& state)
{
    static_assert(std::is_trivially_copyable_v<State> && sizeof(State) == N * sizeof(float) && RotationAt + 4 <= N);
    if (!oftenWhole || !reader.Holds(N * 33))
        return ReadFloatStateToItsEnd<RotationAt, N>(reader, kept, false, state);
    ReadFloatStateOver<RotationAt, N>(reader, kept.InPlace(), state);
    return true;
}

// A view's common receive without a packer: over its kept state (the delta
// base: whole, or, overEmpty, read over zeros as a first update is), as
// ReceiveFloatUpdateInPlace reads an update. False, reading and changing
// nothing, when the state is cut short or the kept state is not one of N
// floats. The reader is the caller's, its position in registers across the
// message.
template <size_t RotationAt, size_t N, bool oftenWhole, class State, class Kept>
[[gnu::always_inline]] inline bool ReceiveFloatStateInPlace(BitStream::Reader& reader, Kept& kept, bool overEmpty,
                                                            State& state)
{
    if (!overEmpty)
        return kept.template Floats<N>() != nullptr &&
               ReceiveFloatUpdateInPlace<RotationAt, N, oftenWhole>(reader, kept, state);
    if (!oftenWhole || !reader.Holds(N * 33))
        return ReadFloatStateToItsEnd<RotationAt, N>(reader, kept, true, state);
    kept.template ZeroFloats<N>();
    ReadFloatStateOver<RotationAt, N>(reader, kept.InPlace(), state);
    return true;
}
} // namespace observed_state
} // namespace Orvex
