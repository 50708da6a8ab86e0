#pragma once

// The terrain's xorshift-128 generator. Detail placement reseeds it per patch,
// so the same patch always grows the same objects.

#include <cstdint>

namespace Orvex
{
class TerrainRandom
{
public:
    explicit TerrainRandom(std::uint32_t seed) { SetSeed(seed); }

    void SetSeed(std::uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    std::uint32_t Get()
    {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
        return w;
    }
    // 0..1 inclusive.
    float GetFloat() { return static_cast<float>(Get() & 0x7FFFFF) / 8388607.0f; }
    float Range(float low, float high) { return low + (high - low) * GetFloat(); }

    std::uint32_t x, y, z, w;
};

} // namespace Orvex
