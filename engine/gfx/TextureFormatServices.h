#pragma once

// The seam through which the device reaches the texture code's knowledge of
// pixel formats: image sizes, software decoders and the pixel blitter. The
// textures module fills it at its start; until then every image is 0 bytes,
// nothing decodes and nothing converts (uploads then send what they have).

#include <cstdint>

namespace Orvex
{
// A view of pixel memory in one of the texture formats; not owning.
struct GfxImageView
{
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t rowBytes;
    uint8_t* pixels;
};

struct TextureFormatServices
{
    // Bytes of one image of a format.
    int32_t (*calculateImageSize)(int32_t width, int32_t height, int32_t format);
    // Decodes one compressed level into 32-bit RGBA of paddedWidth x
    // paddedHeight; false (writing nothing) for formats it cannot decode.
    bool (*decompressNativeTextureFormat)(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                                          int32_t paddedWidth, int32_t paddedHeight, uint8_t* destination);
    // Converts the source's pixels into the destination's format; false when
    // either format is not one it converts.
    bool (*blitImage)(const GfxImageView& destination, const GfxImageView& source);
};

// Null restores the null services.
void SetTextureFormatServices(const TextureFormatServices* services);
const TextureFormatServices& GetTextureFormatServices();

} // namespace Orvex
