#pragma once

// The clamp every 2D component applies to its serialized values: below the
// minimum gives the minimum, anything else (NaN included) the smaller of the
// value and the maximum.

#include <algorithm>

namespace Orvex
{
inline float ClampRange(float value, float minimum, float maximum)
{
    if (value < minimum)
        return minimum;
    return std::min(value, maximum);
}

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

} // namespace Orvex
