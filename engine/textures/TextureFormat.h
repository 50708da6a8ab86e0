#pragma once

// The integer codes that name every texture's pixel layout, their sizes in
// memory, the groups the texture code tests them against, and the pixel
// layouts the blitter converts between. All pure functions.

#include "engine/textures/PixelLayout.h"

#include <cstdint>

namespace Orvex
{
enum TextureFormat : int32_t
{
    kTexFormatNone = 0,
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlphaLum16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGBA_12x12 = 59,
    kTexFormatCodeCount = 60,
};

int TextureFormatBytesPerPixel(int format);
int ComputeRowBytes(int width, int format);
// Bytes of one w x h image (block formats by their own rules).
int ComputeImageSize(int width, int height, int format);
int ComputeMipLevelCount(int width, int height, int depth);
// Bytes of `levels` levels packed level 0 first; also the offset of level `levels`.
int ComputeMipChainSize(int width, int height, int format, int levels);
int ComputeFullMipChainSize(int width, int height, int format);

bool TextureFormatIsValid(int format);
bool TextureFormatIsCompressed(int format);
// The formats a PixelImage may address pixel by pixel.
bool TextureFormatIsPixelAddressable(int format);
// 4 for the 4x4 block formats, 1 otherwise.
int TextureFormatBlockEdge(int format);
// The smallest level edge a software decompression works on.
int TextureFormatMinimumMultiple(int format);
// Bytes per compressed block (8 or 16); 0 for formats without 4x4 blocks.
int TextureFormatBlockBytes(int format);

// The layout the blitter reads and writes for a format; empty (bits 0) for
// formats that are not pixel-addressable.
PixelLayout GetPixelLayoutForFormat(int format);

// Render-texture formats without a colour buffer.
bool RenderTextureFormatIsDepthOnly(int format);
// The depth-only ones plus the half-float formats.
bool RenderTextureFormatIsDepthOrHalf(int format);

bool IsPowerOfTwo(int value);
int NextPowerOfTwo(int value);

} // namespace Orvex
