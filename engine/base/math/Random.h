#pragma once

// The xorshift128 generator behind the scripts' random numbers: four words
// of state, one step per draw, no locking (callers keep it on one thread).
//
//   RandomState state = SeedRandomState(seconds);
//   float v = RandomValue(state);            // [0, 1], both ends reachable
//   int i = RandomRangeInt(state, 0, 10);    // [0, 10)

#include <cstdint>

namespace Orvex
{
struct RandomState
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    std::uint32_t w = 0;

    bool operator==(const RandomState&) const = default;
};

// x = seed, then each further word is the previous times 1812433253 plus 1.
RandomState SeedRandomState(std::uint32_t seed);

// One step; returns the new w.
std::uint32_t RandomNext(RandomState& state);

// The low 23 bits of one step scaled so that both 0 and 1 are reachable.
float RandomValue(RandomState& state);
// v * min + (1 - v) * max for one value v: both ends included, in either order.
float RandomRange(RandomState& state, float min, float max);
// [min, max) when min < max, (max, min] when min > max (the unsigned modulo
// favours small results slightly); min = max gives min without a step.
std::int32_t RandomRangeInt(RandomState& state, std::int32_t min, std::int32_t max);

} // namespace Orvex
