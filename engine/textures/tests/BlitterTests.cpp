/*
 * Blits between tiny images and compares the resulting bytes with values worked out by hand or by
 * the helpers here. The helpers read and write pixel words on their own instead of calling the
 * blitter's versions, so a mistake there cannot hide itself. Covered are channel conversion, plain
 * copies, nearest and bilinear scaling, refused float layouts, and the clamping and flipping of
 * PixelImage.
 */
#include "engine/textures/PixelImage.h"
#include "engine/textures/TextureFormat.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Orvex;

namespace
{
// Formats whose pixels fit one word of up to four bytes, which is as much as ReadWord and
// WriteWord can handle.
const int kIntegerFormats[] = {kTexFormatAlpha8, kTexFormatARGB4444, kTexFormatRGB24,
                               kTexFormatRGBA32, kTexFormatARGB32,   kTexFormatRGB565,
                               kTexFormatBGR24,  kTexFormatRGBA4444, kTexFormatBGRA32};

int Bits(uint32_t mask)
{
    return __builtin_popcount(mask);
}

// A missing channel reads as 0; the test on the mask also keeps __builtin_ctz away from 0, where
// it is undefined.
uint32_t Channel(uint32_t pixel, uint32_t mask)
{
    return mask ? (pixel & mask) >> __builtin_ctz(mask) : 0;
}

uint32_t ReadWord(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void WriteWord(uint8_t* p, int bytes, uint32_t v)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Ones of `sourceBits` moved to the top of a `destinationBits` channel.
uint32_t TopAlignedOnes(int sourceBits, int destinationBits)
{
    // For 4 source bits in an 8-bit channel, ones is 0xFF and the low four bits are cleared,
    // leaving 0xF0. Going from 8 to 4 bits keeps the full 0xF.
    const uint32_t ones = (1u << destinationBits) - 1;
    return sourceBits >= destinationBits ? ones : ones & ~((1u << (destinationBits - sourceBits)) - 1);
}

// Every pair of integer formats: a channel full in the source lands as its
// top bits in the destination, an empty one stays empty, a missing alpha
// becomes opaque and a missing colour stays 0.
TEST(BlitterTest, ConversionMatrixOverPixelAddressableFormats)
{
    for (int sourceFormat : kIntegerFormats)
    {
        for (int destinationFormat : kIntegerFormats)
        {
            SCOPED_TRACE(testing::Message() << sourceFormat << " -> " << destinationFormat);
            const PixelLayout s = GetPixelLayoutForFormat(sourceFormat);
            const PixelLayout d = GetPixelLayoutForFormat(destinationFormat);
            const uint32_t sourceMasks[4] = {s.rMask, s.gMask, s.bMask, s.aMask};
            const uint32_t destinationMasks[4] = {d.rMask, d.gMask, d.bMask, d.aMask};
            // Pixel 0: red, blue full; pixel 1: green, alpha full.
            OwnedImage source(2, 1, sourceFormat);
            // Channels the source lacks have mask 0 and add nothing, so an Alpha8 source gets 0 in
            // this pixel.
            WriteWord(source.GetData(), s.BytesPerPixel(), s.rMask | s.bMask);
            WriteWord(source.GetData() + s.BytesPerPixel(), s.BytesPerPixel(), s.gMask | s.aMask);
            OwnedImage destination(2, 1, destinationFormat);
            destination.BlitImage(source, kBlitCopy);
            for (int pixel = 0; pixel < 2; ++pixel)
            {
                const uint32_t value = ReadWord(destination.GetData() + pixel * d.BytesPerPixel(), d.BytesPerPixel());
                for (int ch = 0; ch < 4; ++ch)
                {
                    // A channel the destination lacks cannot be checked, so it is left out.
                    if (!destinationMasks[ch])
                        continue;
                    const bool full = (pixel == 0) ? (ch == 0 || ch == 2) : (ch == 1 || ch == 3);
                    uint32_t expected = 0;
                    // Applies to both pixels, because the fill does not depend on the source's
                    // contents.
                    if (ch == 3 && !sourceMasks[3])
                        expected = TopAlignedOnes(8, Bits(destinationMasks[3]));
                    else if (full && sourceMasks[ch])
                        expected = TopAlignedOnes(Bits(sourceMasks[ch]), Bits(destinationMasks[ch]));
                    // The dedicated ARGB4444 -> ARGB8888 converter widens alpha by * 17.
                    if (ch == 3 && full && sourceFormat == kTexFormatARGB4444 && destinationFormat == kTexFormatBGRA32)
                        expected = 0xFF;
                    // A mismatch does not stop the loop, so one run reports each failing pair,
                    // pixel and channel.
                    EXPECT_EQ(expected, Channel(value, destinationMasks[ch])) << "pixel " << pixel << " channel " << ch;
                }
            }
        }
    }
}

TEST(BlitterTest, AlphaOfARGB4444DependsOnTheConverter)
{
    OwnedImage source(1, 1, kTexFormatARGB4444);
    // The two bytes form the little-endian word 0xA000, which is alpha 0xA with empty colours.
    source.GetData()[0] = 0x00;
    source.GetData()[1] = 0xA0;
    OwnedImage dedicated(1, 1, kTexFormatBGRA32);
    dedicated.BlitImage(source);
    // The dedicated path multiplies: 0xA * 17 = 0xAA.
    EXPECT_EQ(0xAA, dedicated.GetData()[3]);
    OwnedImage generic(1, 1, kTexFormatRGBA32);
    generic.BlitImage(source);
    // The generic path just moves the four bits to the top and leaves the low ones empty, hence
    // 0xA0.
    EXPECT_EQ(0xA0, generic.GetData()[3]);
}

TEST(BlitterTest, WhiteToIntensityIs254)
{
    uint8_t white[3] = {255, 255, 255};
    uint8_t grey = 0;
    BlitSurface source{1, 1, 3, GetPixelLayoutForFormat(kTexFormatRGB24), white};
    BlitSurface destination{1, 1, 1, PixelLayout::Intensity8(), &grey};
    BlitSurfaces(destination, source, kBlitCopy);
    // The weights are cut to whole numbers one by one: 76 + 149 + 29 = 254, so white falls one
    // short of 255.
    EXPECT_EQ(254, grey);
}

TEST(BlitterTest, CopyTakesTheTopLeftCommonRectangle)
{
    OwnedImage source(64, 64, kTexFormatRGBA32);
    // Each pixel holds its own index, so a value taken from a wrong row or column shows up.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            WriteWord(source.GetRowPtr(y) + x * 4, 4, uint32_t(y * 64 + x));
    OwnedImage destination(32, 16, kTexFormatRGBA32);
    destination.BlitImage(source, kBlitCopy);
    // ASSERT stops at the first wrong pixel; a broken copy would otherwise print up to 512
    // failures.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(uint32_t(y * 64 + x), ReadWord(destination.GetRowPtr(y) + x * 4, 4));
}

TEST(BlitterTest, NearestScaleRepeatsEachPixel)
{
    uint8_t source[4] = {10, 20, 30, 40};
    uint8_t destination[8] = {};
    // Doubling the width moves half a source pixel per step, so each source value appears twice in
    // a row.
    BlitSurfaces({8, 1, 8, PixelLayout::Alpha8(), destination}, {4, 1, 4, PixelLayout::Alpha8(), source}, kBlitScale);
    EXPECT_EQ((std::vector<uint8_t>{10, 10, 20, 20, 30, 30, 40, 40}),
              std::vector<uint8_t>(destination, destination + 8));
}

TEST(BlitterTest, BilinearScaleInterpolatesBetweenEnds)
{
    // Both channel orders must give the same words, even if they are served by different
    // converters.
    for (int format : {kTexFormatRGBA32, kTexFormatBGRA32})
    {
        OwnedImage source(2, 1, format);
        WriteWord(source.GetData(), 4, 0);
        WriteWord(source.GetData() + 4, 4, 0xFFFFFFFF);
        OwnedImage destination(3, 1, format);
        destination.BlitImage(source, kBlitBilinearScale);
        EXPECT_EQ(0u, ReadWord(destination.GetData(), 4));
        // The middle pixel lies halfway between 0 and 255; 127.5 is cut to 127, or 0x7F, in every
        // channel. The two ends must come through exactly.
        EXPECT_EQ(0x7F7F7F7Fu, ReadWord(destination.GetData() + 4, 4));
        EXPECT_EQ(0xFFFFFFFFu, ReadWord(destination.GetData() + 8, 4));
    }
}

TEST(BlitterTest, BilinearBetweenDifferentLayoutsScalesByNearest)
{
    OwnedImage source(2, 1, kTexFormatRGBA32);
    // Opaque black followed by opaque white, so a blended pixel would show up as grey.
    WriteWord(source.GetData(), 4, 0xFF000000);
    WriteWord(source.GetData() + 4, 4, 0xFFFFFFFF);
    OwnedImage destination(4, 1, kTexFormatARGB32);
    destination.BlitImage(source, kBlitBilinearScale);
    const uint8_t* d = destination.GetData();
    // Alpha comes first in ARGB32. Two black and two white pixels with no grey between them show
    // that nearest was used, although bilinear was requested.
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}),
              std::vector<uint8_t>(d, d + 16));
}

TEST(BlitterTest, FloatLayoutsAreRefusedWithAMessage)
{
    engine_test::ConsoleCapture console;
    OwnedImage source(1, 1, kTexFormatRGBA32);
    WriteWord(source.GetData(), 4, 0x11223344);
    std::vector<float> floats(4, 0.5f);
    PixelImage destination(1, 1, 16, kTexFormatARGBFloat, floats.data());
    // One pixel of four floats, hence a row of 16 bytes.
    BlitSurface floatSurface{1, 1, 16, GetPixelLayoutForFormat(kTexFormatARGBFloat),
                             reinterpret_cast<uint8_t*>(floats.data())};
    BlitSurfaces(floatSurface, source.AsBlitSurface(), kBlitCopy);
    EXPECT_TRUE(console.Contains("Float blitting is not supported in the standalone player"));
    // The refused blit must leave the destination as it was.
    EXPECT_EQ(0.5f, floats[0]);
}

TEST(PixelImageTest, CompressedAndAlphaLumViewsKeepNoData)
{
    uint8_t bytes[64] = {};
    EXPECT_EQ(nullptr, PixelImage(4, 4, 8, kTexFormatAlphaLum16, bytes).GetData());
    EXPECT_EQ(nullptr, PixelImage(4, 4, 16, kTexFormatDXT5, bytes).GetData());
    OwnedImage target(2, 2, kTexFormatRGBA32);
    // A marker value: the source view below holds no data, so the blit must leave these bytes
    // alone.
    std::memset(target.GetData(), 7, 16);
    target.BlitImage(PixelImage(4, 4, 16, kTexFormatDXT5, bytes));
    EXPECT_EQ(7, target.GetData()[0]);
}

TEST(PixelImageTest, SubImageClampsItsRectangle)
{
    uint8_t bytes[8 * 8 * 4] = {};
    const PixelImage image(8, 8, 32, kTexFormatRGBA32, bytes);
    const PixelImage sub = image.SubImage(6, -2, 4, 4);
    // Column 6 of 8 leaves room for two of the four requested columns.
    EXPECT_EQ(2, sub.GetWidth());
    // The negative row moves up to 0 and the height stays 4; it is not shortened by the two rows
    // that lay outside.
    EXPECT_EQ(4, sub.GetHeight());
    // Row 0, six pixels of four bytes in: the sub-image points into the parent's memory and copies
    // nothing.
    EXPECT_EQ(bytes + 6 * 4, sub.GetData());
}

TEST(PixelImageTest, FlipYReversesRows)
{
    // An odd number of rows also checks that the middle one stays in place.
    OwnedImage image(1, 3, kTexFormatRGB24);
    for (int i = 0; i < 9; ++i)
        image.GetData()[i] = uint8_t(i);
    image.FlipY();
    EXPECT_EQ((std::vector<uint8_t>{6, 7, 8, 3, 4, 5, 0, 1, 2}),
              std::vector<uint8_t>(image.GetData(), image.GetData() + 9));
}

} // namespace
