/*
 * Reads and writes pixels directly in a memory image, converting between the stored format and
 * RGBA colours. Single-pixel calls send their coordinates through the wrap mode first, while the
 * rectangle calls reject anything out of bounds. Bilinear sampling is built on four single-pixel
 * reads. DXT images can be read but not written, by decoding whole 4x4 blocks. An unsupported
 * format logs an error, whereas an image without data is passed over silently, with white or false
 * as the result where there is one.
 */
#include "engine/textures/ImagePixels.h"

#include "engine/base/Log.h"
#include "engine/textures/TextureFormat.h"
#include "engine/textures/TextureSettings.h"
#include "engine/textures/internal/DxtBlock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
const char* const kSetFormatMessage = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kGetFormatMessage =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

bool IsDXT(int format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

// This list has to match the cases of WritePixel; a format accepted here without a case there
// would be dropped with no error.
bool CanSet(int format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatRGB565;
}

// ReadPixel also decodes the two 4444 formats, but rectangle reads refuse them here.
bool CanGetPixels(int format)
{
    return CanSet(format) || format == kTexFormatBGRA32 || IsDXT(format);
}

// Any mode other than clamp repeats the image. The result lies in 0 to size - 1 for a positive
// size, which the unchecked pixel access relies on.
int WrapCoordinate(int value, int size, int wrapMode)
{
    if (size <= 0)
        return 0;
    if (wrapMode == kTexWrapClamp)
        return std::clamp(value, 0, size - 1);
    // The remainder takes the sign of the value, so it needs a correction: with size 4, -1 gives
    // -1 and becomes 3, while 5 gives 1.
    const int m = value % size;
    return m < 0 ? m + size : m;
}

int Scale5(float v)
{
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 15.5 + 0.5 = 16.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 31.0f + 0.5f);
}

int Scale6(float v)
{
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 63.0f + 0.5f);
}

ColorRGBAf ToFloat(const ColorRGBA32& c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Uncompressed pixel at in-range (x, y).
ColorRGBA32 ReadPixel(const ImageData& image, int x, int y)
{
    const int bpp = TextureFormatBytesPerPixel(image.format);
    // Rows are taken as tightly packed, with no padding between them.
    const uint8_t* p = image.data + (static_cast<size_t>(y) * image.width + x) * bpp;
    switch (image.format)
    {
    case kTexFormatAlpha8:
        // There is no stored colour, so it reads as white with the stored alpha.
        return {255, 255, 255, p[0]};
    case kTexFormatARGB4444:
    {
        // The two bytes form a little-endian word with alpha in the top four bits. Multiplying by
        // 17 spreads 0..15 over 0..255, so 0xF0A5 gives red 0, green 170, blue 85 and alpha 255.
        const int v = p[0] | p[1] << 8;
        return {uint8_t(((v >> 8) & 15) * 17), uint8_t(((v >> 4) & 15) * 17), uint8_t((v & 15) * 17),
                uint8_t(((v >> 12) & 15) * 17)};
    }
    case kTexFormatRGB24:
        return {p[0], p[1], p[2], 255};
    case kTexFormatRGBA32:
        return {p[0], p[1], p[2], p[3]};
    case kTexFormatARGB32:
        return {p[1], p[2], p[3], p[0]};
    case kTexFormatRGB565:
    {
        const int v = p[0] | p[1] << 8;
        const int r = (v >> 11) & 31;
        const int g = (v >> 5) & 63;
        const int b = v & 31;
        // The top bits are repeated in the low ones so that the maximum reaches 255: red 31 gives
        // 248 | 7 = 255, and red 16 gives 128 | 4 = 132.
        return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255};
    }
    case kTexFormatRGBA4444:
    {
        // Same expansion as ARGB4444, but alpha sits in the lowest four bits.
        const int v = p[0] | p[1] << 8;
        return {uint8_t(((v >> 12) & 15) * 17), uint8_t(((v >> 8) & 15) * 17), uint8_t(((v >> 4) & 15) * 17),
                uint8_t((v & 15) * 17)};
    }
    case kTexFormatBGRA32:
        return {p[2], p[1], p[0], p[3]};
    default:
        return {255, 255, 255, 255};
    }
}

// Expects in-range coordinates and a format that passed CanSet. Channels the format lacks are
// dropped.
void WritePixel(const ImageData& image, int x, int y, const ColorRGBAf& c)
{
    const int bpp = TextureFormatBytesPerPixel(image.format);
    uint8_t* p = image.data + (static_cast<size_t>(y) * image.width + x) * bpp;
    switch (image.format)
    {
    case kTexFormatAlpha8:
        p[0] = FloatToByte(c.a);
        break;
    case kTexFormatRGB24:
        p[0] = FloatToByte(c.r);
        p[1] = FloatToByte(c.g);
        p[2] = FloatToByte(c.b);
        break;
    case kTexFormatRGBA32:
        p[0] = FloatToByte(c.r);
        p[1] = FloatToByte(c.g);
        p[2] = FloatToByte(c.b);
        p[3] = FloatToByte(c.a);
        break;
    case kTexFormatARGB32:
        p[0] = FloatToByte(c.a);
        p[1] = FloatToByte(c.r);
        p[2] = FloatToByte(c.g);
        p[3] = FloatToByte(c.b);
        break;
    case kTexFormatRGB565:
    {
        // Pure red packs to 31 << 11 = 0xF800 and is stored low byte first, as 00 F8, which is the
        // order ReadPixel expects.
        const int v = Scale5(c.r) << 11 | Scale6(c.g) << 5 | Scale5(c.b);
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        break;
    }
    default:
        break;
    }
}

// Rows of DXT blocks hold ceil(width / 4) blocks, as the image size counts them.
const uint8_t* DXTBlockAt(const ImageData& image, int bx, int by)
{
    const int blockBytes = image.format == kTexFormatDXT1 ? 8 : 16;
    const int blocksPerRow = (image.width + 3) / 4;
    return image.data + (static_cast<size_t>(by) * blocksPerRow + bx) * blockBytes;
}

// Decodes all 16 pixels of a block to return one, which is why GetImagePixels has its own loop
// over block rows.
ColorRGBA32 ReadDXTPixel(const ImageData& image, int x, int y)
{
    uint8_t pixels[64];
    DecodeDXTBlock(image.format, DXTBlockAt(image, x / 4, y / 4), pixels);
    // The decoded block holds four rows of four RGBA pixels. Pixel (5, 6) is pixel (1, 2) of block
    // (1, 1), at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = pixels + ((y & 3) * 4 + (x & 3)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

uint8_t FloatToByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Rounds to nearest, so 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(static_cast<unsigned>(value * 255.0f + 0.5f));
}

void SetImagePixel(const ImageData& image, int x, int y, int wrapMode, const ColorRGBAf& color)
{
    if (!CanSet(image.format))
    {
        ErrorString(kSetFormatMessage);
        return;
    }
    if (!image.data || image.width <= 0 || image.height <= 0)
        return;
    WritePixel(image, WrapCoordinate(x, image.width, wrapMode), WrapCoordinate(y, image.height, wrapMode), color);
}

ColorRGBA32 GetImagePixel(const ImageData& image, int x, int y, int wrapMode)
{
    const bool dxt = IsDXT(image.format);
    // ARGBFloat and BGR24 are excluded by name because ReadPixel has no case for them and would
    // return white without an error.
    if (!dxt && (!TextureFormatIsPixelAddressable(image.format) || image.format == kTexFormatARGBFloat ||
                 image.format == kTexFormatBGR24))
    {
        ErrorString(kGetFormatMessage);
        return {255, 255, 255, 255};
    }
    if (!image.data || image.width <= 0 || image.height <= 0)
        return {255, 255, 255, 255};
    // Wrapping has to come before the read, since neither ReadPixel nor DXTBlockAt checks its
    // coordinates.
    x = WrapCoordinate(x, image.width, wrapMode);
    y = WrapCoordinate(y, image.height, wrapMode);
    return dxt ? ReadDXTPixel(image, x, y) : ReadPixel(image, x, y);
}

ColorRGBAf GetImagePixelBilinear(const ImageData& image, float u, float v, int wrapMode)
{
    const int f = image.format;
    const bool supported = f == kTexFormatAlpha8 || f == kTexFormatRGB24 || f == kTexFormatRGBA32 ||
                           f == kTexFormatARGB32 || f == kTexFormatBGRA32 || IsDXT(f);
    if (!supported)
    {
        ErrorString(kGetFormatMessage);
        return {1, 1, 1, 1};
    }
    if (!image.data || image.width <= 0 || image.height <= 0)
        return {1, 1, 1, 1};
    // There is no half-pixel offset: u = 0.5 on a width of 4 gives 2.0, which is exactly pixel 2.
    const float fx = u * static_cast<float>(image.width);
    const float fy = v * static_cast<float>(image.height);
    // Flooring keeps the fractions within 0 to 1 for negative coordinates too. A position of -0.4
    // gives pixel -1 with fraction 0.6, where a plain cast would give pixel 0 and fraction -0.4.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    ColorRGBA32 s[4];
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1};
    const int ys[4] = {y0, y0, y0 + 1, y0 + 1};
    // Neighbours may fall outside the image and are resolved by the wrap mode: on a width of 4,
    // column 4 becomes 3 with clamp and 0 with repeat.
    for (int i = 0; i < 4; ++i)
        s[i] = GetImagePixel(image, xs[i], ys[i], wrapMode);
    ColorRGBAf result;
    float* out = result.GetPtr();
    for (int ch = 0; ch < 4; ++ch)
    {
        const float a = s[0][ch] / 255.0f;
        const float b = s[1][ch] / 255.0f;
        const float c = s[2][ch] / 255.0f;
        const float d = s[3][ch] / 255.0f;
        // Blends horizontally within the upper and the lower pair, then vertically between the two
        // results.
        out[ch] = (1 - ty) * ((1 - tx) * a + tx * b) + ty * ((1 - tx) * c + tx * d);
    }
    return result;
}

// Fills destination row by row with width * height colours and no gaps. The checks come first, so
// a failed call leaves it untouched.
bool GetImagePixels(const ImageData& image, int x, int y, int width, int height, ColorRGBAf* destination)
{
    if (!CanGetPixels(image.format))
    {
        ErrorString(kGetFormatMessage);
        return false;
    }
    if (width <= 0 || height <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // Each failed check overwrites the message, so only the last one is logged.
    std::string message;
    if (x < 0)
        message = LogFormat("Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        message = LogFormat("Texture rectangle is out of bounds (%d < 0)", y);
    if (x + width > image.width)
        message = LogFormat("Texture rectangle is out of bounds (%d + %d > %d)", x, width, image.width);
    if (y + height > image.height)
        message = LogFormat("Texture rectangle is out of bounds (%d + %d > %d)", y, height, image.height);
    if (!message.empty())
    {
        ErrorString(message.c_str());
        return false;
    }
    if (!image.data)
        return false;
    if (!IsDXT(image.format))
    {
        for (int row = 0; row < height; ++row)
        {
            for (int col = 0; col < width; ++col)
                destination[row * width + col] = ToFloat(ReadPixel(image, x + col, y + row));
        }
        return true;
    }
    // One row of blocks at a time, only those covering the request.
    const int bx0 = x / 4;
    // The end is exclusive and rounded up: x = 3 with width 2 covers blocks 0 and 1, and (3 + 2 +
    // 3) / 4 = 2.
    const int bx1 = (x + width + 3) / 4;
    // A decoded block takes 16 pixels of 4 bytes. The buffer is reused for each row of blocks.
    std::vector<uint8_t> rowPixels(static_cast<size_t>(bx1 - bx0) * 64);
    for (int by = y / 4; by * 4 < y + height; ++by)
    {
        for (int bx = bx0; bx < bx1; ++bx)
            DecodeDXTBlock(image.format, DXTBlockAt(image, bx, by), &rowPixels[static_cast<size_t>(bx - bx0) * 64]);
        for (int py = std::max(by * 4, y); py < std::min(by * 4 + 4, y + height); ++py)
        {
            for (int px = x; px < x + width; ++px)
            {
                // Blocks lie one after another in the buffer, 64 bytes each, so the block is
                // picked first and then the pixel inside it.
                const uint8_t* p = &rowPixels[static_cast<size_t>(px / 4 - bx0) * 64 + ((py & 3) * 4 + (px & 3)) * 4];
                destination[(py - y) * width + (px - x)] = ToFloat({p[0], p[1], p[2], p[3]});
            }
        }
    }
    return true;
}

bool SetImagePixels(const ImageData& image, int x, int y, int width, int height, int arraySize,
                    const ColorRGBAf* colors)
{
    if (!CanSet(image.format))
    {
        ErrorString(kSetFormatMessage);
        return false;
    }
    if (width <= 0 || height <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // The product is taken in 64 bits because width * height could overflow an int. arraySize
    // counts colours, not bytes.
    if (static_cast<int64_t>(arraySize) < static_cast<int64_t>(width) * height)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    // With this the arguments are validated before the first write, so a rejected call leaves the
    // image unchanged.
    if (x < 0 || y < 0 || x + width > image.width || y + height > image.height)
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    if (!image.data)
        return false;
    for (int row = 0; row < height; ++row)
    {
        for (int col = 0; col < width; ++col)
            WritePixel(image, x + col, y + row, colors[row * width + col]);
    }
    return true;
}

} // namespace Orvex
