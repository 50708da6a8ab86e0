// Clipped blits between bitmap views and the rectangle intersection.

#include "host/screenshots/BitmapView.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
// A rectangle is x, y, width and height. The first case overlaps a square from 0 to 4 with one
// from -2 to 2, which leaves 0 to 2 on both axes.
TEST(IntersectRects, Cases)
{
    const struct
    {
        PixelRect a, b;
        bool overlaps;
        PixelRect result;
    } cases[] = {
        {{0, 0, 4, 4}, {-2, -2, 4, 4}, true, {0, 0, 2, 2}},
        {{0, 0, 4, 4}, {4, 0, 2, 2}, false, {}}, // touching edges share no pixel
        {{0, 0, 4, 4}, {1, 1, 0, 3}, false, {}}, // zero width
        {{0, 0, 4, 4}, {10, 1, 2, 2}, false, {}},
        {{0, 0, 8, 8}, {2, 3, 2, 2}, true, {2, 3, 2, 2}},
    };
    for (const auto& c : cases)
    {
        PixelRect result;
        ASSERT_EQ(IntersectRects(result, c.a, c.b), c.overlaps);
        // Without an overlap the result's contents are not part of what is tested, so they are not
        // compared.
        if (c.overlaps)
        {
            EXPECT_EQ(result.x, c.result.x);
            EXPECT_EQ(result.y, c.result.y);
            EXPECT_EQ(result.width, c.result.width);
            EXPECT_EQ(result.height, c.result.height);
        }
    }
}

TEST(BlitClipped, NegativeOffsetCopiesOnlyTheOverlap)
{
    std::vector<std::uint32_t> destination(16, 0);
    std::vector<std::uint32_t> source(16);
    // Each pixel holds its index plus one under full alpha, so a copied value tells where it came
    // from.
    for (std::uint32_t i = 0; i < 16; ++i)
        source[i] = 0xFF000000u | (i + 1);
    const PixelFormatDescription& argb = ARGB32Description();
    BitmapView to(4, 4, 16, argb, destination.data());
    // Rows are 16 bytes, four pixels of four bytes. At offset -2 the first pixel copied is (2, 2),
    // index 2 * 4 + 2 = 10, whose value ends in 0x0B.
    BlitClipped(to, -2, -2, BitmapView(4, 4, 16, argb, source.data()));
    // The source's pixels from (2, 2) on land in the destination's top-left corner.
    const std::vector<std::uint32_t> expected = {0xFF00000B, 0xFF00000C, 0, 0, 0xFF00000F, 0xFF000010, 0, 0,
                                                 0,          0,          0, 0, 0,          0,          0, 0};
    EXPECT_EQ(destination, expected);

    std::vector<std::uint32_t> untouched(16, 0);
    // An offset of 4 equals the destination's width, so the source begins just past the last
    // column and nothing may be written.
    BlitClipped(BitmapView(4, 4, 16, argb, untouched.data()), 4, 0, BitmapView(4, 4, 16, argb, source.data()));
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(16, 0));
}

TEST(BlitClipped, ConvertsBetweenChannelLayouts)
{
    const PixelFormatDescription rgb565(16, 0, 0xF800, 0x07E0, 0x001F, 0);
    std::uint16_t source = 0xF800; // pure red
    std::uint32_t destination = 0;
    // Red's five bits are all set, 31 of 31, and must widen to 255 rather than to 31 shifted left,
    // 248.
    BlitClipped(BitmapView(1, 1, 4, ARGB32Description(), &destination), 0, 0, BitmapView(1, 1, 2, rgb565, &source));
    EXPECT_EQ(destination, 0xFFFF0000u); // alpha the source lacks is opaque
}

TEST(PixelFormats, DerivedFieldsAreNotCompared)
{
    PixelFormatDescription a = ARGB32Description();
    PixelFormatDescription b = a;
    // The shift follows from the mask, so altering it alone leaves the formats equal; altering a
    // mask does not.
    b.redShift = 3;
    EXPECT_TRUE(PixelFormatsEqual(a, b));
    b.alphaMask = 0;
    EXPECT_FALSE(PixelFormatsEqual(a, b));
    EXPECT_EQ(a.BytesPerPixel(), 4);
}

} // namespace Orvex
