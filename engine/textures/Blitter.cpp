/*
 * Chooses a path for a blit from the two layouts, the two sizes and the mode, then works through
 * the surfaces row by row. BlitSurfaces turns those inputs into a kind number. Equal layouts
 * without scaling are copied as raw bytes; the other kinds go through BuildBlitConverter, which
 * fills in masks, shifts and a row function. RunUnscaled or RunScaled then passes that function
 * one BlitRowJob per destination row. The standard layout table is shared between blits and built
 * once, on first lookup.
 */
#include "engine/textures/Blitter.h"

#include "engine/base/Log.h"
#include "engine/textures/internal/BlitConverters.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Orvex
{
namespace
{
enum
{
    kStandardLayoutCount = 8
};

// Slots 0 and 1 hold equal layouts and the lookup returns the first match, so that layout is
// reported as 0. The indices also select the alpha rules and the bilinear weight bits, so a change
// of order has to be made in those places too.
PixelLayout g_StandardLayouts[kStandardLayoutCount];
std::once_flag g_StandardLayoutsOnce;

void BuildStandardLayouts()
{
    g_StandardLayouts[0] = PixelLayout::Intensity8();
    g_StandardLayouts[1] = PixelLayout::Intensity8();
    g_StandardLayouts[2] = PixelLayout::FromMasks(8, 0xE0, 0x1C, 0x03, 0);
    g_StandardLayouts[3] = PixelLayout::FromMasks(16, 0xF800, 0x07E0, 0x001F, 0);
    g_StandardLayouts[4] = PixelLayout::FromMasks(24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    g_StandardLayouts[5] = PixelLayout::FromMasks(16, 0x7C00, 0x03E0, 0x001F, 0x8000);
    g_StandardLayouts[6] = PixelLayout::FromMasks(16, 0x0F00, 0x00F0, 0x000F, 0xF000);
    g_StandardLayouts[7] = PixelLayout::FromMasks(32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000);
}

// Lines up the highest bits of the two masks. From 0x7C00 to 0xFF0000 these are bits 14 and 23, so
// left is 9 and the mask becomes 0xF80000: a full 5-bit 31 arrives as 0xF8, its low bits 0. A
// channel absent on either side leaves the mask 0.
BlitChannelShift ChannelShift(uint32_t sourceMask, uint32_t destinationMask)
{
    BlitChannelShift shift;
    if (sourceMask == 0 || destinationMask == 0)
        return shift;
    const int s = HighestBit(sourceMask);
    const int d = HighestBit(destinationMask);
    if (s > d)
        shift.right = static_cast<uint32_t>(s - d);
    else
        shift.left = static_cast<uint32_t>(d - s);
    shift.mask = destinationMask & ((sourceMask >> shift.right) << shift.left);
    return shift;
}

// Alpha rules where the dedicated converters of the standard layouts differ
// from the shift rule.
int DedicatedSpecialAlpha(int sourceIndex, int destinationIndex)
{
    // By the shift rule a set 1-bit alpha would land as 8 of 15 or 128 of 255, and a full 4-bit
    // alpha as 240 of 255. These pairs need their own rule so that opaque stays opaque.
    if (sourceIndex == 5 && destinationIndex == 6)
        return BlitConverter::kAlpha1To4;
    if (sourceIndex == 5 && destinationIndex == 7)
        return BlitConverter::kAlpha1To8;
    if (sourceIndex == 6 && destinationIndex == 7)
        return BlitConverter::kAlpha4To8;
    return BlitConverter::kAlphaByRule;
}

void FillShifts(BlitConverter& c, const PixelLayout& dst, const PixelLayout& src)
{
    const bool intensitySource = src.IsIntensity();
    // An intensity source keeps its value under bMask, so red, green and blue are all taken from
    // there.
    const uint32_t srcR = intensitySource ? src.bMask : src.rMask;
    const uint32_t srcG = intensitySource ? src.bMask : src.gMask;
    const uint32_t srcB = src.bMask;
    if (dst.IsIntensity())
    {
        // Colours are first lined up to 8 bits; kIntensity then describes the move of an 8-bit
        // result into the destination's own mask.
        c.channels[BlitConverter::kRed] = ChannelShift(srcR, 0xFF);
        c.channels[BlitConverter::kGreen] = ChannelShift(srcG, 0xFF);
        c.channels[BlitConverter::kBlue] = ChannelShift(srcB, 0xFF);
        c.channels[BlitConverter::kIntensity] = ChannelShift(0xFF, dst.bMask);
    }
    else
    {
        c.channels[BlitConverter::kRed] = ChannelShift(srcR, dst.rMask);
        c.channels[BlitConverter::kGreen] = ChannelShift(srcG, dst.gMask);
        c.channels[BlitConverter::kBlue] = ChannelShift(srcB, dst.bMask);
    }
    c.channels[BlitConverter::kAlpha] = ChannelShift(src.aMask, dst.aMask);
    c.alphaFill = src.aMask == 0 ? dst.aMask : 0;
}

void RunUnscaled(const BlitSurface& dst, const BlitSurface& src, const BlitConverter* converter)
{
    const int rows = std::min(dst.height, src.height);
    const int columns = std::min(dst.width, src.width);
    for (int y = 0; y < rows; ++y)
    {
        uint8_t* d = dst.data + static_cast<ptrdiff_t>(y) * dst.pitch;
        const uint8_t* s = src.data + static_cast<ptrdiff_t>(y) * src.pitch;
        if (!converter)
        {
            // Copies the pixels but not the padding up to pitch; memmove allows the two rows to
            // overlap.
            std::memmove(d, s, static_cast<size_t>(columns) * static_cast<size_t>(dst.layout.BytesPerPixel()));
            continue;
        }
        BlitRowJob job;
        job.destination = d;
        job.source = s;
        job.count = columns;
        job.sourceWidth = src.width;
        converter->function(*converter, job);
    }
}

// Returns the 16.16 step and first position for one axis. Nearest starts half a step in: 4 pixels
// to 2 gives step 131072 and start 65536, which reads pixels 1 and 3. Bilinear shrinking moves
// back half a pixel, to positions 0.5 and 2.5, between pixels 0 and 1 and pixels 2 and 3. The
// products are 64-bit because 32768 * 65536 no longer fits in an int32_t.
std::pair<int32_t, int32_t> ScaleStepAndStart(int sourceSize, int destinationSize, bool bilinear)
{
    const int64_t s = sourceSize;
    const int64_t d = destinationSize;
    if (!bilinear)
    {
        const int32_t step = static_cast<int32_t>((s * 65536) / d);
        return {step, step / 2};
    }
    if (d < s)
    {
        const int32_t step = static_cast<int32_t>((s * 65536) / d);
        return {step, step / 2 - 32768};
    }
    // Enlarging lines up the end pixels: 2 to 4 gives step 21845 and ends at 65535, just short of
    // pixel 1. The max avoids dividing by zero for a single destination pixel.
    const int32_t step = static_cast<int32_t>((s * 65536 - 65536) / std::max<int64_t>(d - 1, 1));
    return {step, 0};
}

void RunScaled(const BlitSurface& dst, const BlitSurface& src, const BlitConverter& converter, bool bilinear)
{
    const auto [stepX, startX] = ScaleStepAndStart(src.width, dst.width, bilinear);
    const auto [stepY, startY] = ScaleStepAndStart(src.height, dst.height, bilinear);
    int32_t y = startY;
    for (int i = 0; i < dst.height; ++i, y += stepY)
    {
        const int row = std::clamp(y >> 16, 0, src.height - 1);
        const int next = std::min(row + 1, src.height - 1);
        BlitRowJob job;
        job.destination = dst.data + static_cast<ptrdiff_t>(i) * dst.pitch;
        job.source = src.data + static_cast<ptrdiff_t>(row) * src.pitch;
        job.nextSource = src.data + static_cast<ptrdiff_t>(next) * src.pitch;
        job.count = dst.width;
        job.sourceX = static_cast<uint32_t>(std::max(startX, 0));
        job.stepX = static_cast<uint32_t>(stepX);
        job.fractionY = static_cast<uint32_t>(std::max(y, 0)) & 0xFFFF;
        job.sourceWidth = src.width;
        converter.function(converter, job);
    }
}

} // namespace

int GetStandardLayoutIndex(const PixelLayout& layout)
{
    std::call_once(g_StandardLayoutsOnce, &BuildStandardLayouts);
    for (int i = 0; i < kStandardLayoutCount; ++i)
    {
        if (g_StandardLayouts[i] == layout)
            return i;
    }
    return -1;
}

bool BuildBlitConverter(BlitConverter& c, const PixelLayout& dst, const PixelLayout& src, int kind)
{
    // Resetting first leaves function null whenever false is returned.
    c = BlitConverter{};
    c.destinationLayout = dst;
    c.sourceLayout = src;
    c.kind = kind;
    if (dst.BitsPerPixel() > 32 || src.BitsPerPixel() > 32 || dst.IsEmpty() || src.IsEmpty())
        return false;
    const int srcIndex = GetStandardLayoutIndex(src);
    const int dstIndex = GetStandardLayoutIndex(dst);
    switch (kind)
    {
    case kBlitSameLayoutNearest:
        c.function = &BlitCopyPixelsNearest;
        return true;
    case kBlitConvert:
    case kBlitConvertNearest:
    {
        const bool nearest = kind == kBlitConvertNearest;
        FillShifts(c, dst, src);
        if (dst.IsIntensity())
        {
            c.function = nearest ? &BlitConvertIntensityNearest : &BlitConvertIntensity;
            return true;
        }
        if (srcIndex >= 2 && dstIndex >= 2)
            c.specialAlpha = DedicatedSpecialAlpha(srcIndex, dstIndex);
        c.function = nearest ? &BlitConvertColorNearest : &BlitConvertColor;
        return true;
    }
    case kBlitSameLayoutBilinear:
    {
        static const int kWeightBits[kStandardLayoutCount] = {16, 16, 16, 5, 8, 5, 4, 8};
        c.bilinearWeightBits = srcIndex >= 0 ? kWeightBits[srcIndex] : 16;
        c.bilinearAlphaFromTopLeft = srcIndex == 5;
        c.function = &BlitBilinear;
        return true;
    }
    default:
        return false;
    }
}

void BlitSurfaces(const BlitSurface& dst, const BlitSurface& src, BlitMode mode)
{
    if (dst.width == 0 || dst.height == 0 || !dst.data || src.width == 0 || src.height == 0 || !src.data)
        return;
    InitializeLuminanceTables();
    const bool sameLayout = dst.layout == src.layout;
    const bool sameSize = dst.width == src.width && dst.height == src.height;
    // The kind is a sum: 0 for equal layouts or 2 for different ones, plus 1 for nearest or 5 for
    // bilinear scaling. Equal sizes add nothing, whatever the mode.
    int kind = sameLayout ? 0 : 2;
    if (mode == kBlitBilinearScale && !sameSize)
        kind += 5;
    if (mode == kBlitScale && !sameSize)
        kind += 1;
    // Comes before the integer check because it only moves bytes, so float layouts can still be
    // copied unscaled.
    if (kind == 0)
    {
        RunUnscaled(dst, src, nullptr);
        return;
    }
    if (!dst.layout.IsInteger() || !src.layout.IsInteger())
    {
        ErrorString("Float blitting is not supported in the standalone player");
        return;
    }
    // No converter kind both converts and interpolates, so this sum of 2 and 5 is scaled with
    // nearest sampling.
    if (kind == 7)
        kind = kBlitConvertNearest;
    BlitConverter converter;
    if (!BuildBlitConverter(converter, dst.layout, src.layout, kind))
        return;
    if (kind == kBlitConvert)
        RunUnscaled(dst, src, &converter);
    else
        RunScaled(dst, src, converter, kind == kBlitSameLayoutBilinear);
}

void FlipSurfaceRows(const BlitSurface& surface)
{
    if (surface.width == 0 || surface.height == 0 || !surface.data)
        return;
    const PixelLayout& layout = surface.layout;
    const bool floats = (layout.bitsAndFlags & (kPixelLayoutHalfFloat | kPixelLayoutFloat)) != 0;
    const int bytes = layout.BytesPerPixel();
    if (!floats && !(layout.IsInteger() && bytes >= 1 && bytes <= 4))
        return;
    const size_t rowBytes = static_cast<size_t>(surface.width) * static_cast<size_t>(bytes);
    uint8_t* top = surface.data;
    uint8_t* bottom = surface.data + static_cast<ptrdiff_t>(surface.height - 1) * surface.pitch;
    // Works inwards from both ends; with height 5 it makes two swaps and row 2 stays where it is.
    for (int i = 0; i < surface.height / 2; ++i, top += surface.pitch, bottom -= surface.pitch)
        std::swap_ranges(top, top + rowBytes, bottom);
}

} // namespace Orvex
