// The picture comparison behind the reference-image tests.
#include "tools/imagecompare/ImageCompare.h"

#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// A 4x3 picture of one colour.
RgbaImage Flat(std::uint8_t r, std::uint8_t g, std::uint8_t b, int width = 4, int height = 3)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return image;
}

std::uint8_t* PixelOf(RgbaImage& image, int x, int y)
{
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

struct ChannelCase
{
    const char* name;
    int channel;
    int change;
    int tolerance;
    bool matches;
};

TEST(ImageCompare, EachChannelCountsAgainstTheTolerance)
{
    const ChannelCase cases[] = {
        {"red within", 0, 8, 8, true},          {"red one over", 0, 9, 8, false},
        {"green darker over", 1, -9, 8, false}, {"blue within downwards", 2, -8, 8, true},
        {"alpha over", 3, -20, 8, false},       {"exact match asked", 1, 1, 0, false},
    };
    for (const ChannelCase& c : cases)
    {
        const RgbaImage reference = Flat(100, 120, 140);
        RgbaImage actual = reference;
        std::uint8_t* pixel = PixelOf(actual, 2, 1);
        pixel[c.channel] = static_cast<std::uint8_t>(pixel[c.channel] + c.change);
        const ImageDifference difference = CompareImages(reference, actual, c.tolerance);
        EXPECT_EQ(difference.Matches(), c.matches) << c.name;
        EXPECT_EQ(difference.pixelsOverTolerance, c.matches ? 0u : 1u) << c.name;
        EXPECT_EQ(difference.largestDifference, c.change < 0 ? -c.change : c.change) << c.name;
        EXPECT_EQ(difference.worstX, 2) << c.name;
        EXPECT_EQ(difference.worstY, 1) << c.name;
    }
}

TEST(ImageCompare, PicturesOfAnotherSizeOrMalformedNeverMatch)
{
    EXPECT_FALSE(CompareImages(Flat(1, 2, 3), Flat(1, 2, 3, 3, 4), 255).Matches());
    RgbaImage truncated = Flat(1, 2, 3);
    truncated.pixels.pop_back();
    const ImageDifference difference = CompareImages(Flat(1, 2, 3), truncated, 255);
    EXPECT_FALSE(difference.sizesMatch);
    EXPECT_TRUE(MarkDifferences(Flat(1, 2, 3), truncated, 0).pixels.empty());
    EXPECT_EQ(DescribeDifference(difference, 0), "the pictures differ in size");
}

TEST(ImageCompare, MarkedPictureShowsOnlyThePixelsOverTheTolerance)
{
    const RgbaImage reference = Flat(90, 60, 30);
    RgbaImage actual = reference;
    PixelOf(actual, 0, 0)[0] = 200;
    PixelOf(actual, 3, 2)[2] = 33; // within
    const ImageDifference difference = CompareImages(reference, actual, 4);
    EXPECT_EQ(DescribeDifference(difference, 4),
              "differ: 1 pixels over the tolerance of 4, largest channel difference 110 at (0, 0)");
    RgbaImage marked = MarkDifferences(reference, actual, 4);
    const std::uint8_t* hit = PixelOf(marked, 0, 0);
    EXPECT_EQ((std::vector<std::uint8_t>{hit[0], hit[1], hit[2]}), (std::vector<std::uint8_t>{255, 0, 255}));
    const std::uint8_t* kept = PixelOf(marked, 3, 2);
    EXPECT_EQ((std::vector<std::uint8_t>{kept[0], kept[1], kept[2]}), (std::vector<std::uint8_t>{30, 20, 11}));
}

TEST(ImageCompare, PicturesGoThroughPngFiles)
{
    const engine_test::ScopedTempFolder folder("orvex-imagecompare");
    RgbaImage written = Flat(10, 200, 30, 5, 2);
    PixelOf(written, 4, 1)[3] = 128;
    std::string error;
    ASSERT_TRUE(WriteRgbaImage(folder / "a.png", written, error)) << error;
    RgbaImage read;
    ASSERT_TRUE(ReadRgbaImage(folder / "a.png", read, error)) << error;
    EXPECT_TRUE(CompareImages(written, read, 0).Matches());
    EXPECT_FALSE(ReadRgbaImage(folder / "missing.png", read, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

} // namespace
} // namespace Orvex
