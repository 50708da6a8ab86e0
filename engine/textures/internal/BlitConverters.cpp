/*
 * Converts or resamples one row of pixels per call, as described by a BlitConverter (layouts,
 * shifts, masks) and a BlitRowJob (pointers, count, position). Pixels are read as little-endian
 * words, moved channel by channel and written back in the destination's width. Source positions
 * are 16.16 fixed point: the upper half picks the pixel and the lower half is the blend weight.
 * The intensity converters share three weight tables, which InitializeLuminanceTables must fill
 * first; until then they would produce zero luminance.
 */
#include "engine/textures/internal/BlitConverters.h"

#include <algorithm>

namespace Orvex
{
namespace
{
uint8_t g_LumRed[256];
uint8_t g_LumGreen[256];
uint8_t g_LumBlue[256];
bool g_LumReady = false;

// Drops the low bits, moves the rest into place and masks off the neighbours. With right 3, left
// 11 and mask 0xF800, 0xFF becomes 0x1F and then 0xF800. A zero mask yields 0.
inline uint32_t Move(const BlitChannelShift& s, uint32_t pixel)
{
    return ((pixel >> s.right) << s.left) & s.mask;
}

inline uint32_t SpecialAlpha(const BlitConverter& c, uint32_t pixel)
{
    const uint32_t srcA = c.sourceLayout.aMask;
    const uint32_t dstA = c.destinationLayout.aMask;
    switch (c.specialAlpha)
    {
    case BlitConverter::kAlpha1To4:
    case BlitConverter::kAlpha1To8:
        // One bit of alpha can only mean empty or full, so a set bit fills the whole destination
        // channel.
        return (pixel & srcA) ? dstA : 0;
    case BlitConverter::kAlpha4To8:
    {
        // Brings the four alpha bits down to bits 0 to 3. With the top bit at 15 the shift is 12,
        // so 0xA000 gives 0xA; times 17 that is 0xAA, and 0xF reaches the full 0xFF.
        const uint32_t a = (pixel & srcA) >> (HighestBit(srcA) - 3);
        return (a * 17) << (HighestBit(dstA) - 7);
    }
    default:
        return Move(c.channels[BlitConverter::kAlpha], pixel);
    }
}

inline uint32_t ConvertColorPixel(const BlitConverter& c, uint32_t pixel)
{
    // alphaFill is ORed in on top, so its set bits win whatever alpha the pixel carried.
    return Move(c.channels[BlitConverter::kRed], pixel) | Move(c.channels[BlitConverter::kGreen], pixel) |
           Move(c.channels[BlitConverter::kBlue], pixel) | SpecialAlpha(c, pixel) | c.alphaFill;
}

inline uint32_t ConvertIntensityPixel(const BlitConverter& c, uint32_t pixel)
{
    const uint32_t r8 = Move(c.channels[BlitConverter::kRed], pixel);
    const uint32_t g8 = Move(c.channels[BlitConverter::kGreen], pixel);
    const uint32_t b8 = Move(c.channels[BlitConverter::kBlue], pixel);
    // Cannot exceed a byte: the largest entries are 76, 149 and 29, which add up to 254.
    const uint32_t luminance = uint32_t(g_LumRed[r8 & 0xFF]) + g_LumGreen[g8 & 0xFF] + g_LumBlue[b8 & 0xFF];
    return Move(c.channels[BlitConverter::kIntensity], luminance) | Move(c.channels[BlitConverter::kAlpha], pixel) |
           c.alphaFill;
}

template <uint32_t (*Convert)(const BlitConverter&, uint32_t), bool kNearest>
void RunRow(const BlitConverter& c, const BlitRowJob& job)
{
    const int sb = c.sourceLayout.BytesPerPixel();
    const int db = c.destinationLayout.BytesPerPixel();
    uint8_t* d = job.destination;
    uint32_t x = job.sourceX;
    for (int i = 0; i < job.count; ++i, d += db)
    {
        // x advances in both modes but is used only for nearest. With a step of 0x8000 from 0, the
        // indices run 0, 0, 1, 1.
        const uint32_t index = kNearest ? (x >> 16) : static_cast<uint32_t>(i);
        WritePixelWord(d, db, Convert(c, ReadPixelWord(job.source + index * sb, sb)));
        x += job.stepX;
    }
}

// The channel as an 8-bit value with its top bit on bit 7 (generic rule),
// or as its own bits (dedicated converters).
inline uint32_t ReadChannel(uint32_t pixel, uint32_t mask, bool generic)
{
    const int top = HighestBit(mask);
    // Without masking, a channel narrower than 8 bits brings its neighbour's bits along below its
    // own; WriteChannel masks the result.
    if (generic)
        return (top >= 7 ? pixel >> (top - 7) : pixel << (7 - top)) & 0xFF;
    // The mask must not be 0, since counting its trailing zeros would be undefined; BlitBilinear
    // skips such channels.
    return (pixel & mask) >> __builtin_ctz(mask);
}

// Reverses ReadChannel, so both must be given the same generic flag.
inline uint32_t WriteChannel(uint32_t value, uint32_t mask, bool generic)
{
    const int top = HighestBit(mask);
    if (generic)
        return (top >= 7 ? value << (top - 7) : value >> (7 - top)) & mask;
    return (value << __builtin_ctz(mask)) & mask;
}

// The weights add up to 1 << bits and the result is cut down: 0 and 255 at weight 128 of 256 give
// 32640 >> 8 = 127.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w, int bits)
{
    const uint64_t scale = uint64_t(1) << bits;
    return static_cast<uint32_t>((uint64_t(a) * (scale - w) + uint64_t(b) * w) >> bits);
}

} // namespace

void InitializeLuminanceTables()
{
    if (g_LumReady)
        return;
    for (int i = 0; i < 256; ++i)
    {
        g_LumRed[i] = static_cast<uint8_t>(static_cast<float>(i) * 0.299f);
        g_LumGreen[i] = static_cast<uint8_t>(static_cast<float>(i) * 0.587f);
        g_LumBlue[i] = static_cast<uint8_t>(static_cast<float>(i) * 0.114f);
    }
    g_LumReady = true;
}

void BlitCopyPixelsNearest(const BlitConverter& c, const BlitRowJob& job)
{
    // One pixel size serves both sides, so source and destination must use pixels of equal width.
    const int b = c.sourceLayout.BytesPerPixel();
    uint32_t x = job.sourceX;
    for (int i = 0; i < job.count; ++i)
    {
        std::memcpy(job.destination + i * b, job.source + (x >> 16) * b, static_cast<size_t>(b));
        x += job.stepX;
    }
}

void BlitConvertColor(const BlitConverter& c, const BlitRowJob& job)
{
    RunRow<ConvertColorPixel, false>(c, job);
}

void BlitConvertColorNearest(const BlitConverter& c, const BlitRowJob& job)
{
    RunRow<ConvertColorPixel, true>(c, job);
}

void BlitConvertIntensity(const BlitConverter& c, const BlitRowJob& job)
{
    RunRow<ConvertIntensityPixel, false>(c, job);
}

void BlitConvertIntensityNearest(const BlitConverter& c, const BlitRowJob& job)
{
    RunRow<ConvertIntensityPixel, true>(c, job);
}

void BlitBilinear(const BlitConverter& c, const BlitRowJob& job)
{
    // The source layout is used for writing too, so both surfaces must share it.
    const PixelLayout& layout = c.sourceLayout;
    const int bytes = layout.BytesPerPixel();
    const int bits = c.bilinearWeightBits;
    const bool generic = bits == 16;
    const uint32_t masks[4] = {layout.rMask, layout.gMask, layout.bMask, layout.aMask};
    const uint32_t wy = job.fractionY >> (16 - bits);
    // Limits both columns: at the right edge q equals p, and the last pixel blends with itself
    // instead of reading past the row.
    const int last = std::max(job.sourceWidth - 1, 0);
    uint32_t x = job.sourceX;
    uint8_t* d = job.destination;
    for (int i = 0; i < job.count; ++i, d += bytes, x += job.stepX)
    {
        const int p = std::min(static_cast<int>(x >> 16), last);
        const int q = std::min(p + 1, last);
        const uint32_t wx = (x & 0xFFFF) >> (16 - bits);
        const uint32_t p00 = ReadPixelWord(job.source + p * bytes, bytes);
        const uint32_t p10 = ReadPixelWord(job.source + q * bytes, bytes);
        const uint32_t p01 = ReadPixelWord(job.nextSource + p * bytes, bytes);
        const uint32_t p11 = ReadPixelWord(job.nextSource + q * bytes, bytes);
        uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch)
        {
            const uint32_t mask = masks[ch];
            if (mask == 0)
                continue;
            // Alpha is taken over unblended from the upper left pixel when the converter asks for
            // it.
            if (ch == 3 && c.bilinearAlphaFromTopLeft)
            {
                out |= p00 & mask;
                continue;
            }
            const uint32_t top = Lerp(ReadChannel(p00, mask, generic), ReadChannel(p10, mask, generic), wx, bits);
            const uint32_t bottom = Lerp(ReadChannel(p01, mask, generic), ReadChannel(p11, mask, generic), wx, bits);
            out |= WriteChannel(Lerp(top, bottom, wy, bits), mask, generic);
        }
        WritePixelWord(d, bytes, out);
    }
}

} // namespace Orvex
