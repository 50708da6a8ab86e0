#pragma once

#include "engine/gfx/TextureFormatServices.h"
#include "engine/gfx/gles2/TextureFormatsGLES.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
// Small stand-ins for the texture code's format knowledge: sizes of the
// formats the tests use, a "decoder" for compressed levels whose RGBA output
// is a pure function of the level's first bytes, and a blitter between RGBA32
// and ARGB32. Installed for the life of the object.
class TestTextureFormats
{
public:
    TestTextureFormats()
    {
        static const TextureFormatServices services = {&ImageSize, &Decode, &Blit};
        SetTextureFormatServices(&services);
    }
    ~TestTextureFormats() { SetTextureFormatServices(nullptr); }
    TestTextureFormats(const TestTextureFormats&) = delete;
    TestTextureFormats& operator=(const TestTextureFormats&) = delete;

    static int32_t ImageSize(int32_t width, int32_t height, int32_t format)
    {
        switch (format)
        {
        case kTexFormatAlpha8:
            return width * height;
        case kTexFormatRGB24:
            return width * height * 3;
        case kTexFormatRGBA32:
        case kTexFormatARGB32:
        case kTexFormatBGRA32:
            return width * height * 4;
        case kTexFormatRGB565:
        case kTexFormatRGBA4444:
            return width * height * 2;
        default:
            return GetCompressedImageSizeGLES20(format, width, height);
        }
    }

    // Pixel (x, y) of a decoded level: its first byte plus x, second plus y,
    // third and fourth as they are.
    static void DecodedPixel(const uint8_t* source, int x, int y, uint8_t out[4])
    {
        out[0] = static_cast<uint8_t>(source[0] + x * 16);
        out[1] = static_cast<uint8_t>(source[1] + y * 16);
        out[2] = source[2];
        out[3] = source[3];
    }

    static bool Decode(int32_t format, int32_t width, int32_t height, const uint8_t* source, int32_t paddedWidth,
                       int32_t, uint8_t* destination)
    {
        if (!IsCompressedTextureFormatGLES20(format))
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                DecodedPixel(source, x, y, destination + (static_cast<size_t>(y) * paddedWidth + x) * 4);
        return true;
    }

    static bool Blit(const GfxImageView& destination, const GfxImageView& source)
    {
        const bool known = (source.format == kTexFormatRGBA32 || source.format == kTexFormatARGB32) &&
                           (destination.format == kTexFormatRGBA32 || destination.format == kTexFormatARGB32);
        if (!known)
            return false;
        for (int y = 0; y < std::min(source.height, destination.height); ++y)
            for (int x = 0; x < std::min(source.width, destination.width); ++x)
            {
                const uint8_t* in = source.pixels + y * source.rowBytes + x * 4;
                uint8_t rgba[4];
                if (source.format == kTexFormatARGB32)
                    rgba[0] = in[1], rgba[1] = in[2], rgba[2] = in[3], rgba[3] = in[0];
                else
                    std::memcpy(rgba, in, 4);
                uint8_t* out = destination.pixels + y * destination.rowBytes + x * 4;
                if (destination.format == kTexFormatARGB32)
                    out[0] = rgba[3], out[1] = rgba[0], out[2] = rgba[1], out[3] = rgba[2];
                else
                    std::memcpy(out, rgba, 4);
            }
        return true;
    }
};

} // namespace Orvex
