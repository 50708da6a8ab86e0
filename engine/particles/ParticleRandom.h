#pragma once

#include <cstdint>
#include <cstring>

namespace Orvex
{
// xorshift128 generator shared by the particle modules. Seeding and draws are
// part of the saved behaviour: a system with a fixed seed repeats exactly.
struct ParticleRand
{
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;

    ParticleRand() = default;
    explicit ParticleRand(uint32_t seed) { SetSeed(seed); }

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = 1812433253u * x + 1u;
        z = 1812433253u * y + 1u;
        w = 1812433253u * z + 1u;
    }
    uint32_t Get()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    static float ToFloat(uint32_t value)
    {
        // 0x34000001: just above 2^-23, so the largest mantissa maps to 1.
        const uint32_t bits = 0x34000001u;
        float scale;
        std::memcpy(&scale, &bits, sizeof scale);
        return static_cast<float>(value & 0x7FFFFFu) * scale;
    }
    float GetFloat() { return ToFloat(Get()); }
    static uint8_t ColorByte(uint32_t value) { return static_cast<uint8_t>((value >> 15) & 0xFFu); }
};

// The factor a particle sees for one property: the first draw of a generator
// seeded with its own seed plus the property's constant.
inline float ParticleRandomFactor(uint32_t particleSeed, uint32_t propertyConstant)
{
    ParticleRand r(particleSeed + propertyConstant);
    return r.GetFloat();
}

constexpr uint32_t kParticleStartSpeedSeed = 0x96AA4DE3u;

} // namespace Orvex
