#pragma once

#include <cstdint>
#include <cstring>

namespace Orvex
{
struct ColorRGBAf
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }
};

// Four bytes r, g, b, a; stored as one 32-bit word with r in the lowest byte.
struct ColorRGBA32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    uint8_t& operator[](int i) { return (&r)[i]; }
    uint8_t operator[](int i) const { return (&r)[i]; }
    bool operator==(const ColorRGBA32&) const = default;

    uint32_t AsUInt32() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
    static ColorRGBA32 FromUInt32(uint32_t v)
    {
        return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }

    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = AsUInt32();
        transfer.Transfer(rgba, "rgba", 1);
        *this = FromUInt32(rgba);
    }
};

static_assert(sizeof(ColorRGBA32) == 4);

} // namespace Orvex
