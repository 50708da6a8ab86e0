#pragma once

// Decoding of one S3TC block (DXT1, DXT3, DXT5) into 16 RGBA32 pixels,
// row-major; the pixel reads of DXT textures use it.

#include <cstdint>

namespace Orvex
{
void DecodeDXTBlock(int format, const uint8_t* block, uint8_t* outPixels);

} // namespace Orvex
