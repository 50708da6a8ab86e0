// Texture2D: filling a texture from PNG or JPEG bytes.

#include "engine/textures/ImageCodecs.h"
#include "engine/textures/Texture2D.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Red question-mark pixels by stored row (row 0 at the bottom): bit x set = red.
const uint8_t kErrorImageRows[8] = {0x18, 0x18, 0x00, 0x18, 0x30, 0x66, 0x66, 0x3C};

struct ErrorImage
{
    uint8_t pixels[8 * 8 * 3];
    ErrorImage()
    {
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                uint8_t* p = pixels + (y * 8 + x) * 3;
                const bool red = (kErrorImageRows[y] >> x) & 1;
                p[0] = 255;
                p[1] = red ? 0 : 255;
                p[2] = red ? 0 : 255;
            }
        }
    }
};

const ErrorImage g_ErrorImage;

} // namespace

const uint8_t* const kErrorImagePixels = g_ErrorImage.pixels;

bool Texture2D::LoadImage(const uint8_t* data, size_t size, bool, bool makeNonReadable)
{
    // No device compresses at load time, so the compression request is not taken up.
    // The signature picks the decoder: the JPEG decoder complains on the
    // console about bytes that are not its own.
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
    const bool png = data != nullptr && size >= sizeof(kPngSignature) &&
                     std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0;
    const bool decoded = png ? DecodePNGIntoTexture(*this, data, size) : DecodeJPEGIntoTexture(*this, data, size);
    if (!decoded)
    {
        if (InitTexture(8, 8, kTexFormatRGB24, 0, 1))
            std::memcpy(m_TexData, g_ErrorImage.pixels, sizeof(g_ErrorImage.pixels));
    }
    if (makeNonReadable)
        MarkDataReleased();
    ApplyWithMipmaps();
    return decoded;
}

} // namespace Orvex
