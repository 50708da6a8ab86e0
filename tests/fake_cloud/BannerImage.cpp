#include "tests/fake_cloud/BannerImage.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace fakecloud
{

namespace
{

void putBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// Pixel (x, y): an orange-to-red gradient, a white frame two pixels wide
// and white diagonal stripes across the middle third.
void pixel(int x, int y, int width, int height, unsigned char* rgba)
{
    const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
    const bool stripe = x > width / 3 && x < 2 * width / 3 && ((x + y) / 6) % 2 == 0;
    if (frame || stripe)
    {
        rgba[0] = rgba[1] = rgba[2] = 255;
    }
    else
    {
        rgba[0] = 240;
        rgba[1] = static_cast<unsigned char>(180 - 150 * x / (width > 1 ? width - 1 : 1));
        rgba[2] = 40;
    }
    rgba[3] = 255;
}

} // namespace

std::string makeBannerPng(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a banner needs a size");
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 4 * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
        {
            unsigned char rgba[4];
            pixel(x, y, width, height, rgba);
            raw.insert(raw.end(), rgba, rgba + 4);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size())) !=
        Z_OK)
        throw std::runtime_error("the banner could not be compressed");
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header += static_cast<char>(8); // bits per channel
    header += static_cast<char>(6); // RGBA
    header += std::string(3, '\0'); // deflate, adaptive filters, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", std::string());
    return png;
}

} // namespace fakecloud
