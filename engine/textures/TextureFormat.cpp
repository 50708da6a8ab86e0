/*
 * Computes texture memory sizes and sorts format codes into groups by numeric range. Image, row
 * and mip chain sizes rest on ComputeImageSize64, which knows the block formats, or on the
 * bytes-per-pixel table, which answers 0 for codes it has no size for. The group tests compare
 * against literal code ranges, so a new or renumbered format has to be entered in each of them as
 * well as in the size switch. Nothing here keeps state.
 */
#include "engine/textures/TextureFormat.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Indexed by code; 14 is answered before the table is read.
const uint8_t kBytesPerPixel[kTexFormatCodeCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 0, // 0-14
};

int DivUp(int value, int divisor)
{
    return (value + divisor - 1) / divisor;
}

int AstcBlockEdge(int format)
{
    // The modulo folds the codes after the first six back onto the same edges, so the RGB and RGBA
    // variants of a block size share one entry.
    static const int kEdges[6] = {4, 5, 6, 8, 10, 12};
    return kEdges[(format - kTexFormatASTC_RGB_4x4) % 6];
}

int64_t ComputeImageSize64(int64_t w, int64_t h, int format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
        // Partial blocks are stored whole: a 10x6 image needs 3 x 2 blocks, 48 bytes at 8 bytes a
        // block.
        return DivUp(int(w), 4) * int64_t(DivUp(int(h), 4)) * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return DivUp(int(w), 4) * int64_t(DivUp(int(h), 4)) * 16;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        // PVRTC has a smallest stored size, 16x8 at 2 bits and 8x8 at 4 bits, so even a 1x1 level
        // takes 32 bytes.
        return (std::max<int64_t>(w, 16) * 2 * std::max<int64_t>(h, 8) + 7) / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return (std::max<int64_t>(w, 8) * 4 * std::max<int64_t>(h, 8) + 7) / 8;
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        // Each edge counts as at least 4 pixels, so a 1x1 level still takes one 8-byte block.
        return (std::max<int64_t>(w, 4) * 4 * std::max<int64_t>(h, 4) + 7) / 8;
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return (std::max<int64_t>(w, 4) * 8 * std::max<int64_t>(h, 4) + 7) / 8;
    default:
        break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        const int edge = AstcBlockEdge(format);
        // An ASTC block is 16 bytes whatever its edge, so larger blocks mean fewer bytes per
        // pixel.
        return int64_t(DivUp(int(w), edge)) * DivUp(int(h), edge) * 16;
    }
    return w * h * TextureFormatBytesPerPixel(format);
}

} // namespace

int TextureFormatBytesPerPixel(int format)
{
    if (format == kTexFormatBGRA32)
        return 4;
    if (format < 0 || format >= kTexFormatCodeCount)
        return 0;
    return kBytesPerPixel[format];
}

int ComputeRowBytes(int width, int format)
{
    return width * TextureFormatBytesPerPixel(format);
}

int ComputeImageSize(int width, int height, int format)
{
    return static_cast<int>(ComputeImageSize64(width, height, format));
}

int ComputeMipLevelCount(int width, int height, int depth)
{
    // The 1 in the list keeps the argument above zero. Only the largest edge counts: 256x64 has 9
    // levels, the last ones one pixel high.
    const uint32_t largest = static_cast<uint32_t>(std::max({width, height, depth, 1}));
    return HighestBit(largest) + 1;
}

int ComputeMipChainSize(int width, int height, int format, int levels)
{
    if (width == 0 || height == 0 || levels <= 0)
        return 0;
    // The sum is kept in 64 bits and narrowed once at the end.
    int64_t total = 0;
    for (int i = 0; i < levels; ++i)
    {
        // Shifting a 32-bit int by 32 or more is undefined, so the shift stops at 31, where any
        // positive edge is already 0.
        const int shift = std::min(i, 31);
        // Edges stop at 1 while the block minimum still applies: 8x8 DXT1 with 4 levels is 32 + 8
        // + 8 + 8 = 56 bytes.
        total += ComputeImageSize64(std::max(width >> shift, 1), std::max(height >> shift, 1), format);
    }
    return static_cast<int>(total);
}

int ComputeFullMipChainSize(int width, int height, int format)
{
    return ComputeMipChainSize(width, height, format, ComputeMipLevelCount(width, height, 1));
}

bool TextureFormatIsValid(int format)
{
    return (format >= 1 && format <= 14) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

bool TextureFormatIsCompressed(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

bool TextureFormatIsPixelAddressable(int format)
{
    // Code 9 is valid and has 2 bytes per pixel, yet it is neither compressed nor addressable, so
    // this is not the inverse of TextureFormatIsCompressed.
    return (format >= 1 && format <= 8) || format == 13 || format == 14;
}

static bool IsFourByFourBlockFormat(int format)
{
    // Narrower than the compressed group: 30 to 33, 38 to 40 and 48 to 59 are compressed but get
    // block edge 1 and block bytes 0.
    return (format >= 10 && format <= 12) || (format >= 34 && format <= 36) || (format >= 41 && format <= 47);
}

int TextureFormatBlockEdge(int format)
{
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

int TextureFormatMinimumMultiple(int format)
{
    // PVRTC must be tested first, since the 4x4 block test does not cover it and would yield 1.
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

int TextureFormatBlockBytes(int format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return 8;
    default:
        return IsFourByFourBlockFormat(format) ? 16 : 0;
    }
}

PixelLayout GetPixelLayoutForFormat(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return PixelLayout::Alpha8();
    case kTexFormatARGB4444:
        return PixelLayout::FromMasks(16, 0x0F00, 0x00F0, 0x000F, 0xF000);
    case kTexFormatRGB24:
        return PixelLayout::FromMasks(24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    case kTexFormatRGBA32:
        return PixelLayout::FromMasks(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    case kTexFormatARGB32:
        return PixelLayout::FromMasks(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF);
    case kTexFormatARGBFloat:
    {
        PixelLayout layout;
        // Float channels have no bit masks, so the layout is filled directly: 128 bits, four
        // 32-bit floats, plus the float flag.
        layout.bitsAndFlags = 128 | kPixelLayoutFloat;
        return layout;
    }
    case kTexFormatRGB565:
        return PixelLayout::FromMasks(16, 0xF800, 0x07E0, 0x001F, 0);
    case kTexFormatBGR24:
        return PixelLayout::FromMasks(24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    case kTexFormatRGBA4444:
        return PixelLayout::FromMasks(16, 0xF000, 0x0F00, 0x00F0, 0x000F);
    case kTexFormatBGRA32:
        return PixelLayout::FromMasks(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    default:
        return PixelLayout{};
    }
}

bool RenderTextureFormatIsDepthOnly(int format)
{
    return format == 1 || format == 3;
}

bool RenderTextureFormatIsDepthOrHalf(int format)
{
    return format == 1 || format == 3 || format == 2 || format == 13 || format == 15;
}

bool IsPowerOfTwo(int value)
{
    // Zero counts as a power of two here, negative values do not. For the rest, 8 & 7 is 0 but 12
    // & 11 is 8.
    return value == 0 || (value > 0 && (value & (value - 1)) == 0);
}

int NextPowerOfTwo(int value)
{
    // Subtracting 1 first lets a power of two map to itself: 8 becomes 7 and returns to 8, while 5
    // becomes 4, fills to 7 and gives 8. Zero and negative values give 1.
    uint32_t v = static_cast<uint32_t>(std::max(value, 1)) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

} // namespace Orvex
