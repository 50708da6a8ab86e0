/*
 * Decodes PVRTC data to RGBA bytes, one pixel at a time. A block is 8 bytes: a word of modulation
 * bits, then a word with two colours, A and B. DecodePixel interpolates A and B separately between
 * four neighbouring blocks, and Weight turns the modulation bits into the mix between the two
 * results. Blocks are stored in Morton order and neighbours wrap around the image edges. No
 * decoded data is kept between pixels.
 */
#include "engine/textures/TextureDecompression.h"

#include <algorithm>

namespace Orvex
{
namespace
{
struct PvrtcColors
{
    int a[4]; // r, g, b on 5 bits; alpha on 4 bits
    int b[4];
};

class PvrtcImage
{
public:
    // At least two blocks are assumed each way, so a 4x4 image at 4 bpp is handled as 8x8 and its
    // source must hold 4 blocks, or 32 bytes.
    PvrtcImage(const uint8_t* data, int width, int height, bool twoBpp)
        : m_Data(data), m_TwoBpp(twoBpp), m_BlockWidth(twoBpp ? 8 : 4),
          m_BlocksX(std::max(width / (twoBpp ? 8 : 4), 2)), m_BlocksY(std::max(height / 4, 2))
    {
    }

    int Width() const { return m_BlocksX * m_BlockWidth; }
    int Height() const { return m_BlocksY * 4; }
    void DecodePixel(int x, int y, uint8_t* out) const;

private:
    uint32_t Word(int bx, int by, int offset) const
    {
        // The mask wraps neighbours around the edge when the count is a power of two: with 8
        // blocks, column 8 becomes 0.
        bx &= m_BlocksX - 1;
        by &= m_BlocksY - 1;
        // Sizes that are not powers of two are not valid PVRTC; stay inside the data anyway.
        const uint32_t index = Morton(bx, by) % static_cast<uint32_t>(m_BlocksX * m_BlocksY);
        const uint8_t* p = m_Data + static_cast<size_t>(index) * 8 + offset;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint32_t Modulation(int bx, int by) const { return Word(bx, by, 0); }
    uint32_t Color(int bx, int by) const { return Word(bx, by, 4); }
    uint32_t Morton(int bx, int by) const;
    static void UnpackColors(uint32_t word, PvrtcColors& out);
    // Weight in eighths of the pixel at global (x, y); sets punch for alpha 0.
    int Weight(int x, int y, bool& punch) const;
    // 2 bpp: the 2-bit value of a pixel, stored (or doubled) in its block.
    int StoredValue2bpp(int x, int y) const;

    const uint8_t* m_Data;
    bool m_TwoBpp;
    int m_BlockWidth;
    int m_BlocksX;
    int m_BlocksY;
};

// Interleaves the block coordinates, with y in the even bits and x in the odd ones. In a 4x4 grid,
// bx = 3 and by = 1 give 2 + 8 + 1 = 11.
uint32_t PvrtcImage::Morton(int bx, int by) const
{
    const int minBlocks = std::min(m_BlocksX, m_BlocksY);
    uint32_t result = 0;
    int bit = 0;
    for (; (1 << bit) < minBlocks; ++bit)
    {
        result |= ((uint32_t(by) >> bit) & 1) << (2 * bit);
        result |= ((uint32_t(bx) >> bit) & 1) << (2 * bit + 1);
    }
    // Once the shorter side has no bits left, the remaining bits of the longer side go on top.
    // With 8x2 blocks, bx = 5 and by = 1 interleave to 3, the rest is 2, and the index is 3 + (2
    // << 2) = 11.
    const uint32_t rest = m_BlocksX > m_BlocksY ? uint32_t(bx) >> bit : uint32_t(by) >> bit;
    return result | rest << (2 * bit);
}

void PvrtcImage::UnpackColors(uint32_t word, PvrtcColors& out)
{
    const uint32_t raw[2] = {word & 0xFFFF, word >> 16};
    for (int i = 0; i < 2; ++i)
    {
        int* c = i == 0 ? out.a : out.b;
        const uint32_t v = raw[i];
        // A set top bit means an opaque colour with wider channels; otherwise three bits go to
        // alpha and the colour channels shrink.
        if (v & 0x8000)
        {
            c[0] = int((v >> 10) & 0x1F);
            c[1] = int((v >> 5) & 0x1F);
            if (i == 0)
            {
                // Colour A has one blue bit less than B because bit 0 of the word is the mode flag
                // that Weight reads. Repeating the top bit widens it to 5 bits: 9 becomes 18 | 1 =
                // 19.
                const int blue = int((v >> 1) & 0xF);
                c[2] = blue << 1 | blue >> 3;
            }
            else
            {
                c[2] = int(v & 0x1F);
            }
            c[3] = 15;
        }
        else
        {
            const int r = int((v >> 8) & 0xF);
            const int g = int((v >> 4) & 0xF);
            c[0] = r << 1 | r >> 3;
            c[1] = g << 1 | g >> 3;
            if (i == 0)
            {
                const int blue = int((v >> 1) & 7);
                // Three bits widen to five in the same way: 5 becomes 20 | 2 = 22.
                c[2] = blue << 2 | blue >> 1;
            }
            else
            {
                const int blue = int(v & 0xF);
                c[2] = blue << 1 | blue >> 3;
            }
            // Three alpha bits are doubled to the 4-bit scale, so the largest value here is 14 and
            // only the opaque form reaches 15.
            c[3] = int((v >> 12) & 7) * 2;
        }
    }
}

int PvrtcImage::StoredValue2bpp(int x, int y) const
{
    const int bx = x >> 3;
    const int by = y >> 2;
    const int px = x & 7;
    const int py = y & 3;
    uint32_t bits = Modulation(bx, by);
    // In this mode each pixel has a single bit, which selects pure A or pure B.
    if ((Color(bx, by) & 1) == 0)
        return ((bits >> (py * 8 + px)) & 1) ? 3 : 0;
    // Bits 0 and 20 serve as flags in this mode, so the two values they belong to are rebuilt by
    // copying their upper bit down, which leaves 0 or 3. Bit 20 is part of a value only when bit 0
    // is clear.
    if (bits & 1)
        bits = (bits & ~(1u << 20)) | ((bits >> 21) & 1) << 20;
    bits = (bits & ~1u) | ((bits >> 1) & 1);
    // Two pixels share one 2-bit value: pixel 3 of row 1 uses value 4 + 1 = 5, in bits 10 and 11.
    return int((bits >> (2 * (py * 4 + px / 2))) & 3);
}

int PvrtcImage::Weight(int x, int y, bool& punch) const
{
    static const int kRep[4] = {0, 3, 5, 8};
    punch = false;
    const int width = Width();
    const int height = Height();
    x &= width - 1;
    y &= height - 1;
    const int bx = x / m_BlockWidth;
    const int by = y >> 2;
    const bool mode = (Color(bx, by) & 1) != 0;
    if (!m_TwoBpp)
    {
        const int value = int((Modulation(bx, by) >> (2 * ((y & 3) * 4 + (x & 3)))) & 3);
        if (!mode)
            return kRep[value];
        // Values 1 and 2 both mix the colours half and half, but 2 also makes the pixel
        // transparent.
        punch = value == 2;
        static const int kPunch[4] = {0, 4, 4, 8};
        return kPunch[value];
    }
    // In the interpolated mode only pixels with even x + y have a stored value, in a checkerboard;
    // the others are averaged from neighbours.
    if (!mode || ((x ^ y) & 1) == 0)
        return kRep[StoredValue2bpp(x, y)];
    const uint32_t bits = Modulation(bx, by);
    // Direct neighbours of an odd pixel are even ones and so have stored values. They may lie in
    // another block, whose own mode StoredValue2bpp looks up.
    const int left = kRep[StoredValue2bpp((x - 1) & (width - 1), y)];
    const int right = kRep[StoredValue2bpp((x + 1) & (width - 1), y)];
    const int up = kRep[StoredValue2bpp(x, (y - 1) & (height - 1))];
    const int down = kRep[StoredValue2bpp(x, (y + 1) & (height - 1))];
    // Bit 0 clear averages all four neighbours with rounding: 8, 8, 5 and 3 give 26 / 4 = 6.
    // Otherwise bit 20 selects the vertical or the horizontal pair.
    if ((bits & 1) == 0)
        return (left + right + up + down + 2) / 4;
    if (bits & (1u << 20))
        return (up + down + 1) / 2;
    return (left + right + 1) / 2;
}

void PvrtcImage::DecodePixel(int x, int y, uint8_t* out) const
{
    const int bw = m_BlockWidth;
    const int width = Width();
    const int height = Height();
    // Block colours apply at block centres, so the position is shifted by half a block to find the
    // upper left of the four. At 4 bpp, x = 1 falls into the last column with u = 3, three
    // quarters of the way to column 0.
    const int px = ((x - bw / 2) & (width - 1)) / bw;
    const int py = ((y - 2) & (height - 1)) / 4;
    PvrtcColors p, q, r, s;
    UnpackColors(Color(px, py), p);
    UnpackColors(Color(px + 1, py), q);
    UnpackColors(Color(px, py + 1), r);
    UnpackColors(Color(px + 1, py + 1), s);
    const int u = (x + bw / 2) % bw;
    const int v = (y + 2) % 4;
    bool punch = false;
    const int weight = Weight(x, y, punch);
    for (int ch = 0; ch < 4; ++ch)
    {
        int value[2];
        for (int side = 0; side < 2; ++side)
        {
            const int cp = side == 0 ? p.a[ch] : p.b[ch];
            const int cq = side == 0 ? q.a[ch] : q.b[ch];
            const int cr = side == 0 ? r.a[ch] : r.b[ch];
            const int cs = side == 0 ? s.a[ch] : s.b[ch];
            const int top = bw * cp + u * (cq - cp);
            const int bottom = bw * cr + u * (cs - cr);
            // Both interpolations together scale the value by 4 * bw, which is 16 at 4 bpp and 32
            // at 2 bpp.
            int c = 4 * top + v * (bottom - top);
            if (ch < 3)
            {
                // Brings the scaled 5-bit value to 8 bits. At 4 bpp the maximum is 31 * 16 = 496,
                // halved to 248, and adding 248 >> 5 = 7 gives 255.
                c = m_TwoBpp ? c >> 2 : c >> 1;
                c = c + (c >> 5);
            }
            else
            {
                // Alpha starts from 4 bits: 15 * 16 = 240, and adding 240 >> 4 = 15 gives 255.
                c = m_TwoBpp ? c >> 1 : c;
                c = c + (c >> 4);
            }
            value[side] = c;
        }
        // The weight is the share of B in eighths: A = 0 and B = 255 with weight 3 give 765 / 8 =
        // 95.
        out[ch] = static_cast<uint8_t>((value[0] * (8 - weight) + value[1] * weight) / 8);
    }
    if (punch)
        out[3] = 0;
}

} // namespace

// destinationWidth is the row length in pixels and may exceed width; the pixels beyond width are
// not written.
void DecompressPVRTC(const uint8_t* source, int width, int height, bool twoBpp, int destinationWidth,
                     uint8_t* destination)
{
    const PvrtcImage image(source, width, height, twoBpp);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            image.DecodePixel(x, y, destination + (static_cast<size_t>(y) * destinationWidth + x) * 4);
    }
}

} // namespace Orvex
