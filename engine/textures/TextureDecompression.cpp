/*
 * Decodes one compressed level to RGBA32 by switching on the format code and handing the data to
 * the matching decoder. The two native entries forward to DecompressTextureImage, so the same
 * format gives the same result through each of them. The returned bool tells whether the format
 * has a decoder here; it says nothing about how the decoding itself went.
 */
#include "engine/textures/TextureDecompression.h"

#include "engine/textures/EtcDecoder.h"
#include "engine/textures/TextureFormat.h"

namespace Orvex
{
bool DecompressTextureImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                            int destinationHeight, uint8_t* destination)
{
    switch (format)
    {
    // RGB and RGBA codes share one call; only the flag separates 2 bits per pixel from 4.
    // destinationHeight is not used on this path.
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        DecompressPVRTC(source, width, height, true, destinationWidth, destination);
        return true;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        DecompressPVRTC(source, width, height, false, destinationWidth, destination);
        return true;
    case kTexFormatETC2_RGB:
        DecompressETCToRGBA32(destination, source, width, height, destinationWidth, destinationHeight);
        return true;
    case kTexFormatETC2_RGBA1:
        DecompressETC2RGBA1ToRGBA32(destination, source, width, height, destinationWidth, destinationHeight);
        return true;
    case kTexFormatETC2_RGBA8:
        DecompressETC2RGBA8ToRGBA32(destination, source, width, height, destinationWidth, destinationHeight);
        return true;
    default:
        return false;
    }
}

bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* source, int paddedWidth,
                                   int paddedHeight, uint8_t* destination)
{
    return DecompressTextureImage(format, width, height, source, paddedWidth, paddedHeight, destination);
}

bool DecompressNativeTextureFormatWithMipLevel(int format, int width, int height, int, const uint8_t* source,
                                               int paddedWidth, int paddedHeight, uint8_t* destination)
{
    return DecompressTextureImage(format, width, height, source, paddedWidth, paddedHeight, destination);
}

} // namespace Orvex
