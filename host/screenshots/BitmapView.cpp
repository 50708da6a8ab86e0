/*
 * Copies pixels between views whose channel layouts may differ. A format's masks are turned into
 * shifts and widths once, on construction, and the conversion then uses these for each pixel.
 * BlitClipped reduces both images to their shared rectangle and passes two smaller views on to
 * BlitBitmapViews, which moves whole rows when the formats match and converts pixel by pixel
 * otherwise.
 */
#include "host/screenshots/BitmapView.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
// Finds the lowest set bit, then counts the run of ones above it: 0x00FF0000 gives shift 16 and 8
// bits. The ones of a mask must be contiguous, as a second run is not counted.
void DeriveChannel(std::uint32_t mask, std::uint8_t& shift, std::uint8_t& bits)
{
    shift = 0;
    bits = 0;
    // Without this return the search below would never meet a set bit and would shift past the
    // word.
    if (mask == 0)
        return;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    // The bound stops a mask that reaches the top bit: 0xFF000000 ends at 24 + 8 = 32, where a
    // further shift would be undefined.
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0)
        ++bits;
}

// The copy works at any alignment, and bytes beyond a narrow pixel stay zero. The masks apply to
// the word as the machine's byte order loads it.
std::uint32_t ReadPixel(const std::uint8_t* at, int bytes)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, static_cast<size_t>(std::min(bytes, 4)));
    return value;
}

void WritePixel(std::uint8_t* at, int bytes, std::uint32_t value)
{
    // Writes no more than the pixel's own bytes, so a 2-byte pixel leaves its right neighbour
    // intact.
    std::memcpy(at, &value, static_cast<size_t>(std::min(bytes, 4)));
}

// The channel's value rescaled from its own width to `bits`.
std::uint32_t Rescale(std::uint32_t value, int fromBits, int toBits)
{
    if (toBits == 0)
        return 0;
    // A width of zero would make fromMax 0 and the division below fail.
    if (fromBits == 0)
        return 0;
    // Shifting a 32-bit value by 32 is undefined, so the full width is handled apart.
    const std::uint32_t fromMax = fromBits >= 32 ? 0xFFFFFFFFu : (1u << fromBits) - 1u;
    const std::uint32_t toMax = toBits >= 32 ? 0xFFFFFFFFu : (1u << toBits) - 1u;
    // Adding half of fromMax rounds to nearest: 5-bit 16 becomes (16 * 255 + 15) / 31 = 132 in 8
    // bits, and 31 becomes 255. The product needs 64 bits for wide channels.
    return static_cast<std::uint32_t>((std::uint64_t(value) * toMax + fromMax / 2) / fromMax);
}

// Moves each channel down, rescales it and puts it at its new place. With source masks 0xF800,
// 0x07E0 and 0x001F and no alpha, 0xF800 becomes 0xFFFF0000 in ARGB32: red 31 grows to 255 and the
// missing alpha is filled with ones.
std::uint32_t Convert(std::uint32_t pixel, const PixelFormatDescription& from, const PixelFormatDescription& to)
{
    auto channel = [&](std::uint32_t fromMask, int fromShift, int fromBits, std::uint32_t toMask, int toShift,
                       int toBits, bool opaqueWhenMissing) -> std::uint32_t
    {
        if (toMask == 0)
            return 0;
        std::uint32_t value = fromMask != 0 ? Rescale((pixel & fromMask) >> fromShift, fromBits, toBits)
                                            : (opaqueWhenMissing ? (toMask >> toShift) : 0);
        return (value << toShift) & toMask;
    };
    return channel(from.redMask, from.redShift, from.redBits, to.redMask, to.redShift, to.redBits, false) |
           channel(from.greenMask, from.greenShift, from.greenBits, to.greenMask, to.greenShift, to.greenBits, false) |
           channel(from.blueMask, from.blueShift, from.blueBits, to.blueMask, to.blueShift, to.blueBits, false) |
           channel(from.alphaMask, from.alphaShift, from.alphaBits, to.alphaMask, to.alphaShift, to.alphaBits, true);
}
} // namespace

// Flags must stay above bit 15, since BytesPerPixel reads bits 3 to 15 of the combined word: 32
// with flag 0x80000000 still gives 4 bytes.
PixelFormatDescription::PixelFormatDescription(int bitsPerPixel, std::uint32_t flags, std::uint32_t red,
                                               std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
    : packed(static_cast<std::uint32_t>(bitsPerPixel) | flags), redMask(red), greenMask(green), blueMask(blue),
      alphaMask(alpha)
{
    DeriveChannel(red, redShift, redBits);
    DeriveChannel(green, greenShift, greenBits);
    DeriveChannel(blue, blueShift, blueBits);
    DeriveChannel(alpha, alphaShift, alphaBits);
}

bool PixelFormatsEqual(const PixelFormatDescription& a, const PixelFormatDescription& b)
{
    // Shifts and widths follow from the masks, so they need no test. A difference in flags alone
    // still counts as unequal and makes a blit convert pixel by pixel.
    return a.packed == b.packed && a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask &&
           a.alphaMask == b.alphaMask;
}

const PixelFormatDescription& ARGB32Description()
{
    static const PixelFormatDescription description(32, 0x80000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu,
                                                    0xFF000000u);
    return description;
}

bool IntersectRects(PixelRect& result, const PixelRect& a, const PixelRect& b)
{
    // Right and bottom are the last pixels inside: x 0 with width 10 ends at 9, so a neighbour
    // starting at 10 does not overlap.
    const int aRight = a.x + a.width - 1, aBottom = a.y + a.height - 1;
    const int bRight = b.x + b.width - 1, bBottom = b.y + b.height - 1;
    if (aRight < b.x || aBottom < b.y || bRight < a.x || bBottom < a.y)
        return false;
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(aRight, bRight), bottom = std::min(aBottom, bBottom);
    // Catches empty rectangles that pass the first test: width 0 at x 5 ends at 4, which lies
    // inside a 0 to 9 range. The result is left untouched on false.
    if (right < x || bottom < y)
        return false;
    result = PixelRect(x, y, right - x + 1, bottom - y + 1);
    return true;
}

void BlitBitmapViews(const BitmapView& destination, const BitmapView& source)
{
    const int width = std::min(destination.width, source.width);
    const int height = std::min(destination.height, source.height);
    const int fromBytes = source.format.BytesPerPixel(), toBytes = destination.format.BytesPerPixel();
    const bool same = PixelFormatsEqual(source.format, destination.format);
    for (int row = 0; row < height; ++row)
    {
        const std::uint8_t* from = source.pixels + static_cast<std::ptrdiff_t>(row) * source.stride;
        std::uint8_t* to = destination.pixels + static_cast<std::ptrdiff_t>(row) * destination.stride;
        if (same)
        {
            // Copies the pixels of the row but not the padding up to the stride; memmove also
            // permits the two rows to overlap.
            std::memmove(to, from, static_cast<size_t>(width) * static_cast<size_t>(toBytes));
            continue;
        }
        for (int column = 0; column < width; ++column)
            WritePixel(to + column * toBytes, toBytes,
                       Convert(ReadPixel(from + column * fromBytes, fromBytes), source.format, destination.format));
    }
}

void BlitClipped(const BitmapView& destination, int x, int y, const BitmapView& source)
{
    PixelRect overlap;
    if (!IntersectRects(overlap, PixelRect(0, 0, destination.width, destination.height),
                        PixelRect(x, y, source.width, source.height)))
        return;
    const int toBytes = destination.format.BytesPerPixel(), fromBytes = source.format.BytesPerPixel();
    // The views shrink to the overlap but keep the full images' strides, so each row step still
    // lands on the next row of the original memory.
    BitmapView to(overlap.width, overlap.height, destination.stride, destination.format,
                  destination.pixels + overlap.x * toBytes +
                      static_cast<std::ptrdiff_t>(overlap.y) * destination.stride);
    // Subtracting the position turns destination coordinates into source ones: a source 5 wide
    // placed at x -3 is read from column 3, 2 pixels wide.
    BitmapView from(overlap.width, overlap.height, source.stride, source.format,
                    source.pixels + (overlap.x - x) * fromBytes +
                        static_cast<std::ptrdiff_t>(overlap.y - y) * source.stride);
    BlitBitmapViews(to, from);
}

} // namespace Orvex
