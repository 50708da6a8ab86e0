#pragma once

// The one pixel blitter: copies a source surface into a destination surface,
// converting between pixel layouts and scaling (nearest or bilinear) where
// asked. Same-layout copies move whole rows; everything else runs a
// converter built once per blit over each row. No allocation per blit.

#include "engine/textures/PixelLayout.h"

#include <cstdint>

namespace Orvex
{
enum BlitMode
{
    kBlitCopy = 0,          // common rectangle, no scaling
    kBlitScale = 1,         // nearest neighbour to the destination size
    kBlitBilinearScale = 2, // bilinear to the destination size
};

// One side of a blit; the memory is not owned.
struct BlitSurface
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0; // bytes from one row to the next
    PixelLayout layout;
    uint8_t* data = nullptr;
};

// One destination row's worth of work for a converter.
struct BlitRowJob
{
    uint8_t* destination = nullptr;
    const uint8_t* source = nullptr;
    const uint8_t* nextSource = nullptr; // bilinear only
    int32_t count = 0;                   // destination pixels
    uint32_t sourceX = 0;                // 16.16
    uint32_t stepX = 0;                  // 16.16
    uint32_t fractionY = 0;              // 0..65535, bilinear only
    int32_t sourceWidth = 0;             // right neighbours clamp to the last pixel
};

enum BlitConverterKind
{
    kBlitSameLayoutNearest = 1,
    kBlitConvert = 2,
    kBlitConvertNearest = 3,
    kBlitSameLayoutBilinear = 5,
};

// Per-channel move of the generic converters: ((pixel >> right) << left) & mask.
struct BlitChannelShift
{
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t mask = 0;
};

struct BlitConverter;
using BlitConverterFunction = void (*)(const BlitConverter& converter, const BlitRowJob& job);

struct BlitConverter
{
    enum Channel
    {
        kRed,
        kGreen,
        kBlue,
        kAlpha,
        kIntensity,
        kChannelCount
    };
    // Alpha rules of the dedicated converters that differ from the shift rule.
    enum SpecialAlpha
    {
        kAlphaByRule,
        kAlpha1To4, // 1 gives 15, 0 gives 0
        kAlpha1To8, // 1 gives 255, 0 gives 0
        kAlpha4To8, // a gives a * 17
    };

    BlitChannelShift channels[kChannelCount];
    uint32_t alphaFill = 0;
    PixelLayout destinationLayout;
    PixelLayout sourceLayout;
    int kind = 0;
    int specialAlpha = kAlphaByRule;
    int bilinearWeightBits = 16;
    bool bilinearAlphaFromTopLeft = false;
    BlitConverterFunction function = nullptr;
};

// Fills `converter`; false (and no function) when the layouts cannot be converted.
bool BuildBlitConverter(BlitConverter& converter, const PixelLayout& destination, const PixelLayout& source, int kind);
void BlitSurfaces(const BlitSurface& destination, const BlitSurface& source, BlitMode mode);
// Reverses the order of the rows in place.
void FlipSurfaceRows(const BlitSurface& surface);

// The standard layout index of a layout (0-7), or -1.
int GetStandardLayoutIndex(const PixelLayout& layout);

} // namespace Orvex
