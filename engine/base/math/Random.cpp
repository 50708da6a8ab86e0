/*
 * Steps a four-word xorshift state held by the caller, which must be seeded before its first draw.
 * The float and integer ranges each draw through RandomNext, so the same seed and order of calls
 * repeats the same results.
 */
#include "engine/base/math/Random.h"

#include <bit>

namespace Orvex
{
namespace
{

constexpr std::uint32_t kSeedMultiplier = 1812433253u;
// Slightly above 2^-23, so that 0x7FFFFF times it rounds to exactly 1.0.
const float kValueScale = std::bit_cast<float>(0x34000001u);

} // namespace

RandomState SeedRandomState(std::uint32_t seed)
{
    RandomState state;
    state.x = seed;
    // The + 1 keeps the state from being all zero, where xorshift would stay forever: seed 0 gives
    // y = 1.
    state.y = state.x * kSeedMultiplier + 1u;
    state.z = state.y * kSeedMultiplier + 1u;
    state.w = state.z * kSeedMultiplier + 1u;
    return state;
}

std::uint32_t RandomNext(RandomState& state)
{
    std::uint32_t t = state.x ^ (state.x << 11);
    t ^= t >> 8;
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t;
    return state.w;
}

float RandomValue(RandomState& state)
{
    return static_cast<float>(RandomNext(state) & 0x7FFFFFu) * kValueScale;
}

float RandomRange(RandomState& state, float min, float max)
{
    const float v = RandomValue(state);
    // v weights min, not max: v = 0 gives max and v = 1 gives min.
    const float low = v * min;
    const float high = (1.0f - v) * max;
    return low + high;
}

std::int32_t RandomRangeInt(RandomState& state, std::int32_t min, std::int32_t max)
{
    if (min < max)
    {
        // Unsigned subtraction holds even the span from INT32_MIN to INT32_MAX, which would
        // overflow as signed.
        const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + RandomNext(state) % span);
    }
    if (min > max)
    {
        // Counts down from min: for min 5 and max 2 the span is 3, giving 5, 4 or 3.
        const std::uint32_t span = static_cast<std::uint32_t>(min) - static_cast<std::uint32_t>(max);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) - RandomNext(state) % span);
    }
    return min;
}

} // namespace Orvex
