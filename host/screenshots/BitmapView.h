#pragma once

// Views of pixel memory with their own row stride and channel masks, the
// rectangle intersection they need, and the clipped blit that places one
// image into another at a position, converting between channel layouts.

#include "host/screenshots/PixelRect.h"

#include <cstdint>

namespace Orvex
{
// Bits per pixel in the packed word's low bits (bits 3-15 give the bytes per
// pixel), flags above; channel masks; shifts and widths derived from the masks.
struct PixelFormatDescription
{
    std::uint32_t packed = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
    std::uint8_t redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    std::uint8_t redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;

    PixelFormatDescription() = default;
    PixelFormatDescription(int bitsPerPixel, std::uint32_t flags, std::uint32_t red, std::uint32_t green,
                           std::uint32_t blue, std::uint32_t alpha);
    int BytesPerPixel() const { return static_cast<int>((packed >> 3) & 0x1FFF); }
};

// The packed words and the four masks (not the derived fields).
bool PixelFormatsEqual(const PixelFormatDescription& a, const PixelFormatDescription& b);
// 32 bits, A 0xFF000000, R 0x00FF0000, G 0x0000FF00, B 0x000000FF, flag 0x80000000.
const PixelFormatDescription& ARGB32Description();

// False when the rectangles share no whole pixel; otherwise the overlap.
bool IntersectRects(PixelRect& result, const PixelRect& a, const PixelRect& b);

struct BitmapView
{
    BitmapView(int width_, int height_, int rowStride, const PixelFormatDescription& format_, void* pixels_)
        : width(width_), height(height_), stride(rowStride), format(format_),
          pixels(static_cast<std::uint8_t*>(pixels_))
    {
    }
    int width, height;
    int stride; // bytes per row
    PixelFormatDescription format;
    std::uint8_t* pixels; // not owned
};

// Copies source pixels to destination pixels of the same size, converting
// channel by channel (a channel the source lacks becomes 0, alpha becomes opaque).
void BlitBitmapViews(const BitmapView& destination, const BitmapView& source);
// Places source's top-left corner at (x, y) of destination; what falls outside is cut away.
void BlitClipped(const BitmapView& destination, int x, int y, const BitmapView& source);

} // namespace Orvex
