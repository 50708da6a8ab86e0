#pragma once

// Software decoders of the ETC1, ETC2 and EAC block formats into RGBA32, for
// devices that cannot sample them and for pixel reads. Blocks are 4x4
// pixels read as big-endian 64-bit words, visited row by row; each decoded
// pixel is written only when it lies inside the destination.

#include <cstdint>

namespace Orvex
{
// One 8-byte colour block into 16 RGBA pixels (row-major, 4 bytes each).
// With punchThrough the ETC2 RGB8A1 rule applies (bit 33 is the opaque bit).
void DecodeETCBlock(const uint8_t* block, uint8_t* outPixels, bool punchThrough);
// One 8-byte EAC alpha block into the alpha bytes of 16 RGBA pixels.
void DecodeEACAlphaBlock(const uint8_t* block, uint8_t* outPixels);

// ETC_RGB4 and ETC2_RGB (alpha 255).
void DecompressETCToRGBA32(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                           int destinationHeight);
// ETC2_RGBA1 (alpha 0 or 255).
void DecompressETC2RGBA1ToRGBA32(uint8_t* destination, const uint8_t* source, int width, int height,
                                 int destinationWidth, int destinationHeight);
// ETC2_RGBA8: 16-byte blocks, the EAC alpha block first.
void DecompressETC2RGBA8ToRGBA32(uint8_t* destination, const uint8_t* source, int width, int height,
                                 int destinationWidth, int destinationHeight);

} // namespace Orvex
