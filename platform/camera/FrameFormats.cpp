/*
 * Turns BGRA pixels into a luma plane followed by interleaved chroma pairs, using integer
 * arithmetic only. The size function and the converter round odd edges up in the same way, so a
 * buffer of the computed size is filled exactly.
 */
#include "platform/camera/FrameFormats.h"

namespace platform::camera
{
namespace
{
// Video range: Y in 16-235, Cb and Cr in 16-240 around 128.
std::uint8_t Luma(int r, int g, int b)
{
    // The weights are scaled by 256 and the 128 rounds. White gives 220 * 255 + 128 = 56228,
    // shifted to 219, plus 16 is 235.
    return static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}

std::uint8_t BlueDifference(int r, int g, int b)
{
    // The sum can be negative, so the offset of 128 is added after the shift. Pure blue gives
    // 28688 >> 8 = 112, hence 240.
    return static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
}

std::uint8_t RedDifference(int r, int g, int b)
{
    return static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

int ChromaWidth(int width)
{
    return (width + 1) / 2;
}
} // namespace

std::size_t YCbCr420BiPlanarSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    const std::size_t luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t chroma =
        static_cast<std::size_t>(ChromaWidth(width)) * static_cast<std::size_t>((height + 1) / 2) * 2;
    return luma + chroma;
}

void ConvertBGRAToYCbCr420BiPlanar(const std::uint8_t* bgra, int width, int height, int rowBytes, std::uint8_t* out)
{
    if (width <= 0 || height <= 0)
        return;
    std::uint8_t* luma = out;
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = bgra + static_cast<std::ptrdiff_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x)
            *luma++ = Luma(row[x * 4 + 2], row[x * 4 + 1], row[x * 4 + 0]);
    }
    // Each chroma pair comes from the mean colour of its 2 x 2 block (fewer
    // pixels on an odd edge).
    std::uint8_t* chroma = luma;
    for (int y = 0; y < height; y += 2)
    {
        for (int x = 0; x < width; x += 2)
        {
            int r = 0, g = 0, b = 0, count = 0;
            // The bounds clip the block at the right and bottom edges, so count is 4, 2 or 1 and
            // the divisions below never see zero.
            for (int dy = 0; dy < 2 && y + dy < height; ++dy)
                for (int dx = 0; dx < 2 && x + dx < width; ++dx)
                {
                    const std::uint8_t* pixel = bgra + static_cast<std::ptrdiff_t>(y + dy) * rowBytes + (x + dx) * 4;
                    b += pixel[0];
                    g += pixel[1];
                    r += pixel[2];
                    ++count;
                }
            // Adding half of count rounds the mean to nearest: a sum of 510 over 4 pixels gives
            // 512 / 4 = 128, not 127.
            r = (r + count / 2) / count;
            g = (g + count / 2) / count;
            b = (b + count / 2) / count;
            *chroma++ = BlueDifference(r, g, b);
            *chroma++ = RedDifference(r, g, b);
        }
    }
}

} // namespace platform::camera
