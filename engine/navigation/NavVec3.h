#pragma once

// A world-space position or direction (y up) as three reals: the layout of
// every vertex in navigation tile data. Helpers ending in 2D work in the
// horizontal plane (x, z) and ignore y.

#include <cmath>

namespace Orvex
{
struct NavVec3
{
    float x, y, z;
};
static_assert(sizeof(NavVec3) == 12, "tile data stores vertices as 3 packed reals");

constexpr float kNavFloatMax = 3.4028235e38f;

inline NavVec3 operator+(NavVec3 a, NavVec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline NavVec3 operator-(NavVec3 a, NavVec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline NavVec3 operator*(NavVec3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline bool operator==(NavVec3 a, NavVec3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline float navDot(NavVec3 a, NavVec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float navDistanceSquared(NavVec3 a, NavVec3 b)
{
    return navDot(a - b, a - b);
}
inline float navDistance(NavVec3 a, NavVec3 b)
{
    return std::sqrt(navDistanceSquared(a, b));
}
inline float navDistanceSquared2D(NavVec3 a, NavVec3 b)
{
    float dx = b.x - a.x;
    float dz = b.z - a.z;
    return dx * dx + dz * dz;
}
inline NavVec3 navLerp(NavVec3 a, NavVec3 b, float t)
{
    return a + (b - a) * t;
}
inline NavVec3 navMin(NavVec3 a, NavVec3 b)
{
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
inline NavVec3 navMax(NavVec3 a, NavVec3 b)
{
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// Truncation of a real to an int that stays defined for any input: NaN gives
// 0 and values beyond the int range saturate. Tile data and caller positions
// are outside input, so no conversion may be left undefined.
inline int navTruncToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return 2147483520;
    if (value <= -2147483520.0f)
        return -2147483520;
    return static_cast<int>(value);
}
inline int navFloorToInt(float value)
{
    return navTruncToInt(std::floor(value));
}

} // namespace Orvex
