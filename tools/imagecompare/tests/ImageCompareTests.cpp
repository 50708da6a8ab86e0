// The picture comparison behind the reference-image tests.
#include "tools/imagecompare/ImageCompare.h"

#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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

// Returns the first of the pixel's four channel bytes: in a picture 4 wide, (2, 1) starts at byte
// (1 * 4 + 2) * 4 = 24. x and y must lie inside the picture, and the pointer holds only until the
// pixels vector is resized or destroyed.
std::uint8_t* PixelOf(RgbaImage& image, int x, int y)
{
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// One change to a single channel: channel is the byte offset within the pixel, 0 red to 3 alpha,
// and change is signed so that both directions are tried.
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
        // The base values 100, 120, 140 and 255 leave room for each change, so the cast never
        // wraps: alpha goes from 255 to 235. That is why the largest difference can be expected to
        // equal the size of the change.
        pixel[c.channel] = static_cast<std::uint8_t>(pixel[c.channel] + c.change);
        const ImageDifference difference = CompareImages(reference, actual, c.tolerance);
        EXPECT_EQ(difference.Matches(), c.matches) << c.name;
        EXPECT_EQ(difference.pixelsOverTolerance, c.matches ? 0u : 1u) << c.name;
        // The largest difference and its place are expected even when the pictures match: "red
        // within" reports 8 at (2, 1) with no pixel over the tolerance.
        EXPECT_EQ(difference.largestDifference, c.change < 0 ? -c.change : c.change) << c.name;
        EXPECT_EQ(difference.worstX, 2) << c.name;
        EXPECT_EQ(difference.worstY, 1) << c.name;
    }
}

TEST(ImageCompare, PicturesOfAnotherSizeOrMalformedNeverMatch)
{
    // 4x3 and 3x4 both hold 48 bytes, and a tolerance of 255 accepts any channel value, so only
    // the comparison of width and height can tell these apart.
    EXPECT_FALSE(CompareImages(Flat(1, 2, 3), Flat(1, 2, 3, 3, 4), 255).Matches());
    RgbaImage truncated = Flat(1, 2, 3);
    // Leaves 47 bytes while width and height still say 4x3; such a picture must count as a size
    // mismatch.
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
    // Blue goes from 30 to 33, a difference of 3 under the tolerance of 4, so this pixel must be
    // dimmed and not marked.
    PixelOf(actual, 3, 2)[2] = 33; // within
    const ImageDifference difference = CompareImages(reference, actual, 4);
    EXPECT_EQ(DescribeDifference(difference, 4),
              "differ: 1 pixels over the tolerance of 4, largest channel difference 110 at (0, 0)");
    RgbaImage marked = MarkDifferences(reference, actual, 4);
    const std::uint8_t* hit = PixelOf(marked, 0, 0);
    EXPECT_EQ((std::vector<std::uint8_t>{hit[0], hit[1], hit[2]}), (std::vector<std::uint8_t>{255, 0, 255}));
    const std::uint8_t* kept = PixelOf(marked, 3, 2);
    // A third of the actual 90, 60, 33. The blue 11 shows that the actual picture is dimmed, as
    // the reference's 30 would give 10.
    EXPECT_EQ((std::vector<std::uint8_t>{kept[0], kept[1], kept[2]}), (std::vector<std::uint8_t>{30, 20, 11}));
}

TEST(ImageCompare, PicturesGoThroughPngFiles)
{
    const engine_test::ScopedTempFolder folder("orvex-imagecompare");
    RgbaImage written = Flat(10, 200, 30, 5, 2);
    // A half-transparent last pixel shows that alpha survives the file and leaves the colour
    // beside it unchanged, since the comparison below allows no difference.
    PixelOf(written, 4, 1)[3] = 128;
    std::string error;
    ASSERT_TRUE(WriteRgbaImage(folder / "a.png", written, error)) << error;
    RgbaImage read;
    ASSERT_TRUE(ReadRgbaImage(folder / "a.png", read, error)) << error;
    EXPECT_TRUE(CompareImages(written, read, 0).Matches());
    EXPECT_FALSE(ReadRgbaImage(folder / "missing.png", read, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

// darkX and lightWidth sample one number from each region, enough to show that the two are not
// swapped. They and margin are read only when parses is true.
struct DarkerParseCase
{
    const char* text;
    bool parses;
    int darkX, lightWidth;
    double margin;
};

TEST(ImageCompare, OneColourMeansEveryChannelOfEveryPixelAlike)
{
    EXPECT_TRUE(IsOneColour(Flat(10, 20, 30)));
    EXPECT_TRUE(IsOneColour(RgbaImage{}));
    for (int channel = 0; channel < 4; ++channel)
    {
        RgbaImage image = Flat(10, 20, 30);
        // Changes the last pixel, so the check has to reach the end of the picture. Alpha wraps
        // from 255 to 0, which still differs from the other pixels.
        PixelOf(image, 3, 2)[channel] += 1;
        EXPECT_FALSE(IsOneColour(image)) << "channel " << channel;
    }
}

TEST(ImageCompare, DarkerCheckReadsTwoRegionsAndAnOptionalMargin)
{
    // Without a third part the margin stays 10, and an explicit 0 is allowed. Rejected are a
    // missing number or region, a zero width, a negative position or margin, a margin that is no
    // number, and a fourth part.
    const DarkerParseCase cases[] = {
        {"1,2,3,4:5,6,7,8", true, 1, 7, 10.0},   {"0,0,1,1:2,0,1,1:25.5", true, 0, 1, 25.5},
        {"1,2,3,4:5,6,7,8:0", true, 1, 7, 0.0},  {"1,2,3:5,6,7,8", false, 0, 0, 0.0},
        {"1,2,3,4", false, 0, 0, 0.0},           {"1,2,0,4:5,6,7,8", false, 0, 0, 0.0},
        {"-1,2,3,4:5,6,7,8", false, 0, 0, 0.0},  {"1,2,3,4:5,6,7,8:-2", false, 0, 0, 0.0},
        {"1,2,3,4:5,6,7,8:x", false, 0, 0, 0.0}, {"1,2,3,4:5,6,7,8:1:2", false, 0, 0, 0.0},
        {"1,2,3,4:5,6,7,", false, 0, 0, 0.0},
    };
    for (const DarkerParseCase& c : cases)
    {
        // Made anew for each case, so that the default margin is seen and not one left by the case
        // before.
        DarkerCheck check;
        EXPECT_EQ(ParseDarkerCheck(c.text, check), c.parses) << c.text;
        if (!c.parses)
            continue;
        EXPECT_EQ(check.dark.x, c.darkX) << c.text;
        EXPECT_EQ(check.light.width, c.lightWidth) << c.text;
        EXPECT_DOUBLE_EQ(check.margin, c.margin) << c.text;
    }
}

// A grey 100 road with a 2x2 shadow of grey 40 at its top left.
RgbaImage ShadowedRoad()
{
    RgbaImage picture = Flat(100, 100, 100);
    // Writes three channels only; alpha stays 255.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        std::fill_n(PixelOf(picture, x, y), 3, 40);
    return picture;
}

// dark and light are the expected mean luminances; both are 0 when a region does not fit in the
// picture.
struct DarkerCase
{
    const char* name;
    const char* check;
    bool inside;
    double dark, light;
    bool passes;
};

TEST(ImageCompare, DarkerCheckComparesTheRegionsMeanLuminance)
{
    RgbaImage picture = ShadowedRoad();
    std::fill_n(PixelOf(picture, 3, 2), 3, 0);
    // Gives 0.7152 * 200 = 143.04. The pixel lies in the bottom row, outside the regions of the
    // other cases that fit, so their means stay as they are.
    PixelOf(picture, 3, 2)[1] = 200; // pure green
    // "half in the shadow" averages one pixel of 40 and one of 100 to 70. "margin just held" has a
    // difference of exactly 60, which passes, while 60.5 does not. "past the right edge" would
    // need column 4 of columns 0 to 3.
    const DarkerCase cases[] = {
        {"shadow against road", "0,0,2,2:2,0,2,2", true, 40.0, 100.0, true},
        {"swapped", "2,0,2,2:0,0,2,2", true, 100.0, 40.0, false},
        {"margin just held", "0,0,2,2:2,0,2,2:60", true, 40.0, 100.0, true},
        {"margin missed", "0,0,2,2:2,0,2,2:60.5", true, 40.0, 100.0, false},
        {"half in the shadow", "0,0,2,1:1,1,2,1", true, 40.0, 70.0, true},
        {"green weighs most", "2,0,1,1:3,2,1,1", true, 100.0, 143.04, true},
        {"same region", "2,0,2,2:2,0,2,2:0", true, 100.0, 100.0, true},
        {"past the right edge", "0,0,2,2:3,0,2,2", false, 0.0, 0.0, false},
        {"past the bottom", "0,2,1,2:2,0,2,2", false, 0.0, 0.0, false},
    };
    for (const DarkerCase& c : cases)
    {
        DarkerCheck check;
        ASSERT_TRUE(ParseDarkerCheck(c.check, check)) << c.name;
        const DarkerResult result = CompareRegionLuminance(picture, check);
        EXPECT_EQ(result.inside, c.inside) << c.name;
        EXPECT_NEAR(result.darkLuminance, c.dark, 1e-9) << c.name;
        EXPECT_NEAR(result.lightLuminance, c.light, 1e-9) << c.name;
        EXPECT_EQ(result.Passes(check.margin), c.passes) << c.name;
    }
}

TEST(ImageCompare, DarkerDescriptionGivesBothLuminances)
{
    DarkerCheck check;
    ASSERT_TRUE(ParseDarkerCheck("0,0,2,2:2,0,2,2:70", check));
    const RgbaImage picture = ShadowedRoad();
    EXPECT_EQ(DescribeDarker(CompareRegionLuminance(picture, check), check),
              "region 0,0,2,2 against 2,0,2,2: mean luminance 40.0 against 100.0, not darker by the margin of 70.0");
    check.margin = 60.0;
    EXPECT_EQ(DescribeDarker(CompareRegionLuminance(picture, check), check),
              "region 0,0,2,2 against 2,0,2,2: mean luminance 40.0 against 100.0, darker by the margin of 60.0");
    // Columns 3 and 4 are now asked for in a picture 4 wide, so the text names the failure in
    // place of luminances.
    check.light.x = 3;
    EXPECT_EQ(DescribeDarker(CompareRegionLuminance(picture, check), check),
              "region 0,0,2,2 against 3,0,2,2: a region lies outside the picture");
}

} // namespace
} // namespace Orvex
