#pragma once

// Whole-image operations on texel data shared by the texture classes: mip
// chains from level 0 (2D and 3D), edge padding, padded copies of block
// images and the widening of DXT1 blocks to the DXT5 layout.

#include <cstdint>

namespace Orvex
{
class PixelImage;

// Rewrites levels 1 and up from level 0; formats that are not
// pixel-addressable are left unchanged.
void BuildMipChain(uint8_t* data, int width, int height, int depth, int format);
// Clamp-to-edge extension of the used rectangle over the whole view.
void PadImageEdges(const PixelImage& image, int usedWidth, int usedHeight);
void CopyBlocksPadded(int format, const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* destination,
                      int destinationWidth, int destinationHeight, bool zeroFill);
void ExpandDXT1Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth);

} // namespace Orvex
