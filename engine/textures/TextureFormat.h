#pragma once

// The sizes in memory of every texture format (the codes are in
// engine/gfx/TextureFormatCodes.h), the groups the texture code tests them
// against, and the pixel layouts the blitter converts between. All pure
// functions.

#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/PixelLayout.h"

#include <cstdint>

namespace Orvex
{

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
