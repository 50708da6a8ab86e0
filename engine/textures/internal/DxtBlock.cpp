/*
 * Expands a compressed block into 16 pixels of four bytes. Colour is decoded first and writes all
 * four channels; for formats other than DXT1 the alpha pass then overwrites each fourth byte, so
 * that order matters.
 */
#include "engine/textures/internal/DxtBlock.h"

#include "engine/textures/TextureFormat.h"

namespace Orvex
{
namespace
{
// Repeats the top bits in the freed low bits so that full stays full: 31 becomes 248 | 7 = 255.
void Expand565(uint16_t c, int out[3])
{
    const int r = (c >> 11) & 0x1F;
    const int g = (c >> 5) & 0x3F;
    const int b = c & 0x1F;
    out[0] = (r << 3) | (r >> 2);
    out[1] = (g << 2) | (g >> 4);
    out[2] = (b << 3) | (b >> 2);
}

void DecodeColorBlock(const uint8_t* block, uint8_t* out, bool allowTransparent)
{
    const uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8);
    const uint16_t c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    int colors[4][4];
    Expand565(c0, colors[0]);
    Expand565(c1, colors[1]);
    colors[0][3] = colors[1][3] = colors[2][3] = colors[3][3] = 255;
    for (int i = 0; i < 3; ++i)
    {
        // The order of the two endpoints selects the mode: four colours, or three plus transparent
        // black. Without allowTransparent the order is ignored.
        if (c0 > c1 || !allowTransparent)
        {
            colors[2][i] = (2 * colors[0][i] + colors[1][i]) / 3;
            colors[3][i] = (colors[0][i] + 2 * colors[1][i]) / 3;
        }
        else
        {
            colors[2][i] = (colors[0][i] + colors[1][i]) / 2;
            colors[3][i] = 0;
        }
    }
    if (!(c0 > c1) && allowTransparent)
        colors[3][3] = 0;
    const uint32_t indices =
        uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    for (int i = 0; i < 16; ++i)
    {
        const int* c = colors[(indices >> (2 * i)) & 3];
        for (int ch = 0; ch < 4; ++ch)
            out[i * 4 + ch] = static_cast<uint8_t>(c[ch]);
    }
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t* out)
{
    int a[8];
    a[0] = block[0];
    a[1] = block[1];
    // First endpoint larger: six blended steps. Otherwise four, plus fixed 0 and 255.
    if (a[0] > a[1])
    {
        for (int i = 1; i < 7; ++i)
            a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
    }
    else
    {
        for (int i = 1; i < 5; ++i)
            a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
        a[6] = 0;
        a[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    // Three bits per pixel, lowest first; the 16 indices use up all 48 bits.
    for (int i = 0; i < 16; ++i)
        out[i * 4 + 3] = static_cast<uint8_t>(a[(bits >> (3 * i)) & 7]);
}

} // namespace

void DecodeDXTBlock(int format, const uint8_t* block, uint8_t* out)
{
    if (format == kTexFormatDXT1)
    {
        DecodeColorBlock(block, out, true);
        return;
    }
    // The colour half follows eight bytes of alpha.
    DecodeColorBlock(block + 8, out, false);
    if (format == kTexFormatDXT3)
    {
        for (int i = 0; i < 16; ++i)
        {
            // Even pixels use the low nibble; times 17 maps 15 to 255.
            const int nibble = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
            out[i * 4 + 3] = static_cast<uint8_t>(nibble * 17);
        }
    }
    else
    {
        DecodeInterpolatedAlpha(block, out);
    }
}

} // namespace Orvex
