#pragma once

// Turns one compressed image level into RGBA32 pixels where the data cannot
// be used as it is: the upload paths of devices without the format and the
// pixel reads of compressed textures. PVRTC is decoded here, the ETC2
// formats by the ETC decoders; every other format answers false and writes
// nothing.

#include <cstdint>

namespace Orvex
{
// width x height is the compressed level; destination rows are
// destinationWidth * 4 bytes apart.
bool DecompressTextureImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                            int destinationHeight, uint8_t* destination);
// The device's entry to the same operation (the name the GLES upload seam calls).
bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* source, int paddedWidth,
                                   int paddedHeight, uint8_t* destination);
// Forwarding entry with one further argument, which is ignored.
bool DecompressNativeTextureFormatWithMipLevel(int format, int width, int height, int mipLevel, const uint8_t* source,
                                               int paddedWidth, int paddedHeight, uint8_t* destination);

// PVRTC 1 at 4 (`twoBitsPerPixel` false) or 2 bits per pixel.
void DecompressPVRTC(const uint8_t* source, int width, int height, bool twoBitsPerPixel, int destinationWidth,
                     uint8_t* destination);

} // namespace Orvex
