#pragma once

// How one pixel is laid out for the blitter: the pixel's bit count with
// flags, and the bits of each channel within the little-endian pixel word.

#include <cstdint>

namespace Orvex
{
enum PixelLayoutFlags : uint32_t
{
    kPixelLayoutBitsMask = 0xFFFF,
    kPixelLayoutInteger = 0x80000000u,
    kPixelLayoutHalfFloat = 0x40000000u,
    kPixelLayoutFloat = 0x20000000u,
    kPixelLayoutFromMasks = 0x10000000u,
    kPixelLayoutIntensity = 0x08000000u,
};

struct PixelLayout
{
    uint32_t bitsAndFlags = 0;
    uint32_t rMask = 0;
    uint32_t gMask = 0;
    uint32_t bMask = 0;
    uint32_t aMask = 0;

    // An integer layout from its bit count and masks.
    static PixelLayout FromMasks(int bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
    // One 8-bit channel standing for grey (intensity) or alpha.
    static PixelLayout Intensity8();
    static PixelLayout Alpha8();

    int BitsPerPixel() const { return static_cast<int>(bitsAndFlags & kPixelLayoutBitsMask); }
    int BytesPerPixel() const { return BitsPerPixel() / 8; }
    bool IsInteger() const { return (bitsAndFlags & kPixelLayoutInteger) != 0; }
    bool IsIntensity() const { return (bitsAndFlags & kPixelLayoutIntensity) != 0; }
    bool IsEmpty() const { return BitsPerPixel() == 0; }
    bool operator==(const PixelLayout&) const = default;
};

// Position of the highest set bit; -1 for 0.
int HighestBit(uint32_t mask);

} // namespace Orvex
