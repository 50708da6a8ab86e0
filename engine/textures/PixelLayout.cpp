/*
 * Builds the descriptions that tell the blitter which bits of a pixel word belong to which
 * channel.
 */
#include "engine/textures/PixelLayout.h"

namespace Orvex
{
int HighestBit(uint32_t mask)
{
    // __builtin_clz is undefined for 0, hence the separate case. 0xF800 has 16 leading zeros and
    // gives 15.
    return mask == 0 ? -1 : 31 - __builtin_clz(mask);
}

PixelLayout PixelLayout::FromMasks(int bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    PixelLayout layout;
    layout.bitsAndFlags = static_cast<uint32_t>(bits) | kPixelLayoutInteger | kPixelLayoutFromMasks;
    layout.rMask = r;
    layout.gMask = g;
    layout.bMask = b;
    layout.aMask = a;
    return layout;
}

PixelLayout PixelLayout::Intensity8()
{
    PixelLayout layout;
    layout.bitsAndFlags = 8 | kPixelLayoutInteger | kPixelLayoutIntensity;
    layout.bMask = 0xFF;
    return layout;
}

// Has the same flags as Intensity8; only the mask used tells the two apart.
PixelLayout PixelLayout::Alpha8()
{
    PixelLayout layout;
    layout.bitsAndFlags = 8 | kPixelLayoutInteger | kPixelLayoutIntensity;
    layout.aMask = 0xFF;
    return layout;
}

} // namespace Orvex
