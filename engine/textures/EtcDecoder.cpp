/*
 * Turns 4x4 compressed blocks into RGBA bytes. Each Decompress function gives DecompressBlocks a
 * per-block decoder; it walks the source in block order, decodes into a 16-pixel scratch buffer
 * and copies the pixels that fit. DecodeETCBlock picks a colour mode from the mode bit and from
 * whether a base colour plus its delta leaves 0 to 31, and the helper for that mode fills the
 * block. No state is kept between blocks.
 */
#include "engine/textures/EtcDecoder.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
// Small and large brightness step for each 3-bit table number. Pixel indices 0 and 1 add them, 2
// and 3 subtract them.
const int kEtcModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
const int kEtc2Distances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The row comes from the low four bits of an alpha block's second byte, the column from the
// pixel's 3-bit index.
const int kEacModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

inline uint8_t Clamp255(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// The Extend helpers widen a channel to 8 bits by repeating its top bits at the bottom, so zero
// stays 0 and the maximum becomes 255: Extend5(31) is 248 | 7 = 255.
inline int Extend4(int v)
{
    return v | (v << 4);
}
inline int Extend5(int v)
{
    return (v << 3) | (v >> 2);
}
inline int Extend6(int v)
{
    return (v << 2) | (v >> 4);
}
inline int Extend7(int v)
{
    return (v << 1) | (v >> 6);
}
// Reads three bits as two's complement, -4 to 3: 5 gives -3.
inline int SignExtend3(int v)
{
    return (v & 4) ? v - 8 : v;
}

// Byte 0 lands in bits 56 to 63, whatever the machine's byte order, so the shifts below can use
// fixed bit positions.
uint64_t ReadBigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The 2-bit index of pixel (x, y): most significant bit in bits 16-31, pixels column by column.
inline int PixelIndex(uint64_t bits, int x, int y)
{
    // Pixel (1, 2) gives i = 6, so its two bits are 22 and 6.
    const int i = x * 4 + y;
    return static_cast<int>(((bits >> (16 + i)) & 1) << 1 | ((bits >> i) & 1));
}

void SetPixel(uint8_t* out, int x, int y, int r, int g, int b, int a)
{
    uint8_t* p = out + (y * 4 + x) * 4;
    p[0] = Clamp255(r);
    p[1] = Clamp255(g);
    p[2] = Clamp255(b);
    p[3] = static_cast<uint8_t>(a);
}

// Splits the block into two halves, each with its own base colour and modifier table. For
// differential blocks the caller must already have checked that base plus delta stays within 0 to
// 31, as Extend5 does not check its input.
void DecodeIndividualOrDifferential(const uint8_t* b, uint64_t bits, bool differential, bool punchThrough, bool opaque,
                                    uint8_t* out)
{
    int base[2][3];
    for (int c = 0; c < 3; ++c)
    {
        if (differential)
        {
            const int v = b[c] >> 3;
            base[0][c] = Extend5(v);
            // A byte of 0x86 holds 16 and a delta of -2, so the second half uses 14, widened to
            // 115.
            base[1][c] = Extend5(v + SignExtend3(b[c] & 7));
        }
        else
        {
            base[0][c] = Extend4(b[c] >> 4);
            base[1][c] = Extend4(b[c] & 0xF);
        }
    }
    const int table[2] = {b[3] >> 5, (b[3] >> 2) & 7};
    const bool flip = (b[3] & 1) != 0;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // With flip set the halves lie one above the other, otherwise side by side.
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int index = PixelIndex(bits, x, y);
            // In a block that is not opaque, index 2 means transparent black and index 0 the
            // unmodified base colour, which leaves only the large step for 1 and 3.
            if (punchThrough && !opaque && index == 2)
            {
                SetPixel(out, x, y, 0, 0, 0, 0);
                continue;
            }
            const int* mod = kEtcModifiers[table[sub]];
            int m = index == 0 ? mod[0] : index == 1 ? mod[1] : index == 2 ? -mod[0] : -mod[1];
            if (punchThrough && !opaque && index == 0)
                m = 0;
            SetPixel(out, x, y, base[sub][0] + m, base[sub][1] + m, base[sub][2] + m, 255);
        }
    }
}

// Builds four paint colours from two colours of 4 bits per channel and a distance, then lets each
// pixel's index pick one. The fields are split around the bits that force the overflow marking the
// mode, hence the scattered shifts.
void DecodeTorH(const uint8_t* b, uint64_t bits, bool hMode, bool punchThrough, bool opaque, uint8_t* out)
{
    int c1[3];
    int c2[3];
    int distanceIndex;
    if (!hMode)
    {
        c1[0] = Extend4(((b[0] >> 3) & 3) << 2 | (b[0] & 3));
        c1[1] = Extend4(b[1] >> 4);
        c1[2] = Extend4(b[1] & 0xF);
        c2[0] = Extend4(b[2] >> 4);
        c2[1] = Extend4(b[2] & 0xF);
        c2[2] = Extend4(b[3] >> 4);
        distanceIndex = ((b[3] >> 2) & 3) << 1 | (b[3] & 1);
    }
    else
    {
        c1[0] = Extend4((b[0] >> 3) & 0xF);
        c1[1] = Extend4((b[0] & 7) << 1 | ((b[1] >> 4) & 1));
        c1[2] = Extend4((b[1] & 8) | (b[1] & 3) << 1 | (b[2] >> 7));
        c2[0] = Extend4((b[2] >> 3) & 0xF);
        c2[1] = Extend4((b[2] & 7) << 1 | (b[3] >> 7));
        c2[2] = Extend4((b[3] >> 3) & 0xF);
        // The lowest bit of the H distance index is not stored; the order of the two colours
        // carries it. With both stored bits set and colour 1 not below colour 2, the index is 7
        // and the distance 64.
        const int order1 = c1[0] << 16 | c1[1] << 8 | c1[2];
        const int order2 = c2[0] << 16 | c2[1] << 8 | c2[2];
        distanceIndex = (b[3] & 4) | (b[3] & 1) << 1 | (order1 >= order2 ? 1 : 0);
    }
    const int d = kEtc2Distances[distanceIndex];
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        if (!hMode)
        {
            // T keeps colour 1 as it is and makes three shades of colour 2; H shifts both colours
            // up and down.
            paint[0][c] = c1[c];
            paint[1][c] = std::clamp(c2[c] + d, 0, 255);
            paint[2][c] = c2[c];
            paint[3][c] = std::clamp(c2[c] - d, 0, 255);
        }
        else
        {
            paint[0][c] = std::clamp(c1[c] + d, 0, 255);
            paint[1][c] = std::clamp(c1[c] - d, 0, 255);
            paint[2][c] = std::clamp(c2[c] + d, 0, 255);
            paint[3][c] = std::clamp(c2[c] - d, 0, 255);
        }
    }
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const int index = PixelIndex(bits, x, y);
            if (punchThrough && !opaque && index == 2)
                SetPixel(out, x, y, 0, 0, 0, 0);
            else
                SetPixel(out, x, y, paint[index][0], paint[index][1], paint[index][2], 255);
        }
    }
}

// Blends linearly from three stored colours, at the origin, at x = 4 and at y = 4. There are no
// pixel indices, so the block is opaque in the punch-through format too.
void DecodePlanar(uint64_t v, uint8_t* out)
{
    const int o[3] = {Extend6(int((v >> 57) & 0x3F)), Extend7(int(((v >> 56) & 1) << 6 | ((v >> 49) & 0x3F))),
                      Extend6(int(((v >> 48) & 1) << 5 | ((v >> 43) & 3) << 3 | ((v >> 39) & 7)))};
    const int h[3] = {Extend6(int(((v >> 34) & 0x1F) << 1 | ((v >> 32) & 1))), Extend7(int((v >> 25) & 0x7F)),
                      Extend6(int((v >> 19) & 0x3F))};
    const int w[3] = {Extend6(int((v >> 13) & 0x3F)), Extend7(int((v >> 6) & 0x7F)), Extend6(int(v & 0x3F))};
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            int c[3];
            // The 2 rounds the division by 4: from 0 at the origin to 255 at x = 4, pixel (1, 0)
            // gets 257 >> 2 = 64. Results outside 0 to 255 are clamped by SetPixel.
            for (int i = 0; i < 3; ++i)
                c[i] = (x * (h[i] - o[i]) + y * (w[i] - o[i]) + 4 * o[i] + 2) >> 2;
            SetPixel(out, x, y, c[0], c[1], c[2], 255);
        }
    }
}

// width and height set how many source blocks are read, rounded up, so 5x5 pixels take 2x2 blocks.
// The destination size sets the row stride and the clipping.
template <typename DecodeBlock>
void DecompressBlocks(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                      int destinationHeight, int blockBytes, DecodeBlock decode)
{
    const int blocksX = (width + 3) / 4;
    const int blocksY = (height + 3) / 4;
    uint8_t pixels[16 * 4];
    for (int by = 0; by < blocksY; ++by)
    {
        for (int bx = 0; bx < blocksX; ++bx, source += blockBytes)
        {
            decode(source, pixels);
            for (int y = 0; y < 4; ++y)
            {
                const int py = by * 4 + y;
                if (py >= destinationHeight)
                    break;
                for (int x = 0; x < 4; ++x)
                {
                    const int px = bx * 4 + x;
                    if (px >= destinationWidth)
                        break;
                    std::memcpy(destination + (static_cast<size_t>(py) * destinationWidth + px) * 4,
                                pixels + (y * 4 + x) * 4, 4);
                }
            }
        }
    }
}

} // namespace

void DecodeETCBlock(const uint8_t* b, uint8_t* out, bool punchThrough)
{
    const uint64_t bits = ReadBigEndian64(b);
    const bool modeBit = (b[3] & 2) != 0;
    // In the punch-through format bit 33 says opaque and the block is always differential.
    const bool differential = punchThrough || modeBit;
    const bool opaque = punchThrough ? modeBit : true;
    if (!differential)
    {
        DecodeIndividualOrDifferential(b, bits, false, punchThrough, opaque, out);
        return;
    }
    // A sum outside 0 to 31 selects one of the extra modes. The order of the tests matters, since
    // a block whose red overflows may hold anything in green and blue. Red byte 0xFB is 31 + 3 =
    // 34, so T mode.
    const int r = (b[0] >> 3) + SignExtend3(b[0] & 7);
    const int g = (b[1] >> 3) + SignExtend3(b[1] & 7);
    const int bl = (b[2] >> 3) + SignExtend3(b[2] & 7);
    if (r < 0 || r > 31)
        DecodeTorH(b, bits, false, punchThrough, opaque, out);
    else if (g < 0 || g > 31)
        DecodeTorH(b, bits, true, punchThrough, opaque, out);
    else if (bl < 0 || bl > 31)
        DecodePlanar(bits, out);
    else
        DecodeIndividualOrDifferential(b, bits, true, punchThrough, opaque, out);
}

void DecodeEACAlphaBlock(const uint8_t* block, uint8_t* out)
{
    const uint64_t bits = ReadBigEndian64(block);
    const int base = block[0];
    const int multiplier = block[1] >> 4;
    const int* table = kEacModifiers[block[1] & 0xF];
    for (int x = 0; x < 4; ++x)
    {
        for (int y = 0; y < 4; ++y)
        {
            const int i = x * 4 + y;
            // Sixteen 3-bit indices fill the low 48 bits, first pixel on top: i = 0 shifts by 45,
            // i = 15 by 0.
            const int index = static_cast<int>((bits >> (45 - 3 * i)) & 7);
            // Base 100, multiplier 2 and table value 14 give 128. A multiplier of 0 gives every
            // pixel the base.
            out[(y * 4 + x) * 4 + 3] = Clamp255(base + table[index] * multiplier);
        }
    }
}

void DecompressETCToRGBA32(uint8_t* destination, const uint8_t* source, int width, int height, int destinationWidth,
                           int destinationHeight)
{
    DecompressBlocks(destination, source, width, height, destinationWidth, destinationHeight, 8,
                     [](const uint8_t* block, uint8_t* pixels) { DecodeETCBlock(block, pixels, false); });
}

void DecompressETC2RGBA1ToRGBA32(uint8_t* destination, const uint8_t* source, int width, int height,
                                 int destinationWidth, int destinationHeight)
{
    DecompressBlocks(destination, source, width, height, destinationWidth, destinationHeight, 8,
                     [](const uint8_t* block, uint8_t* pixels) { DecodeETCBlock(block, pixels, true); });
}

void DecompressETC2RGBA8ToRGBA32(uint8_t* destination, const uint8_t* source, int width, int height,
                                 int destinationWidth, int destinationHeight)
{
    DecompressBlocks(destination, source, width, height, destinationWidth, destinationHeight, 16,
                     [](const uint8_t* block, uint8_t* pixels)
                     {
                         // Colour goes first, because it writes alpha 255, which the alpha block
                         // then replaces.
                         DecodeETCBlock(block + 8, pixels, false);
                         DecodeEACAlphaBlock(block, pixels);
                     });
}

} // namespace Orvex
