#include "engine/textures/TextureFormat.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
struct SizeCase
{
    int width;
    int height;
    int format;
    int expected;
};

class ImageSizeTest : public testing::TestWithParam<SizeCase>
{
};

TEST_P(ImageSizeTest, FollowsTheFormatsRule)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(c.expected, ComputeImageSize(c.width, c.height, c.format));
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageSizeTest,
                         testing::Values(SizeCase{1, 1, kTexFormatDXT1, 8}, SizeCase{5, 5, kTexFormatDXT5, 64},
                                         SizeCase{1, 1, kTexFormatPVRTC_RGB4, 32},
                                         SizeCase{1, 1, kTexFormatPVRTC_RGB2, 32},
                                         SizeCase{4, 4, kTexFormatETC_RGB4, 8}, SizeCase{1, 1, 53, 16},
                                         SizeCase{7, 3, kTexFormatRGB24, 63}, SizeCase{13, 9, 38, 0},
                                         SizeCase{64, 64, 40, 0}, SizeCase{2, 3, kTexFormatARGBFloat, 96},
                                         SizeCase{3, 3, kTexFormatAlphaLum16, 18}, SizeCase{2, 2, kTexFormatBGRA32, 16},
                                         SizeCase{5, 5, kTexFormatEAC_RG, 25}, SizeCase{13, 13, 50, 9 * 16}));

TEST(TextureFormatTest, MipLevelCounts)
{
    EXPECT_EQ(9, ComputeMipLevelCount(256, 1, 1));
    EXPECT_EQ(1, ComputeMipLevelCount(1, 1, 1));
    EXPECT_EQ(9, ComputeMipLevelCount(300, 200, 1));
    EXPECT_EQ(5, ComputeMipLevelCount(4, 4, 16));
}

TEST(TextureFormatTest, MipChainSizes)
{
    EXPECT_EQ(64 + 16 + 4, ComputeMipChainSize(4, 4, kTexFormatRGBA32, 3));
    EXPECT_EQ(0, ComputeMipChainSize(0, 4, kTexFormatRGBA32, 3));
    EXPECT_EQ(0, ComputeMipChainSize(4, 4, kTexFormatRGBA32, 0));
    EXPECT_EQ(1364, ComputeFullMipChainSize(16, 16, kTexFormatRGBA32));
    // Level edges stop at one pixel however many levels are asked for.
    EXPECT_EQ(4 + 4 * 40, ComputeMipChainSize(1, 1, kTexFormatRGBA32, 41));
}

TEST(TextureFormatTest, GroupsOverEveryCode)
{
    for (int code = -1; code <= 60; ++code)
    {
        const bool valid = (code >= 1 && code <= 14) || (code >= 30 && code <= 36) || (code >= 38 && code <= 59);
        const bool compressed = (code >= 10 && code <= 12) || (code >= 30 && code <= 36) || (code >= 38 && code <= 59);
        const bool addressable = (code >= 1 && code <= 8) || code == 13 || code == 14;
        const bool blocks = (code >= 10 && code <= 12) || (code >= 34 && code <= 36) || (code >= 41 && code <= 47);
        int multiple = blocks ? 4 : 1;
        if (code == 30 || code == 31)
            multiple = 16;
        if (code == 32 || code == 33)
            multiple = 8;
        SCOPED_TRACE(code);
        EXPECT_EQ(valid, TextureFormatIsValid(code));
        EXPECT_EQ(compressed, TextureFormatIsCompressed(code));
        EXPECT_EQ(addressable, TextureFormatIsPixelAddressable(code));
        EXPECT_EQ(blocks ? 4 : 1, TextureFormatBlockEdge(code));
        EXPECT_EQ(multiple, TextureFormatMinimumMultiple(code));
        EXPECT_EQ(addressable && code != kTexFormatARGBFloat, GetPixelLayoutForFormat(code).IsInteger());
    }
}

TEST(TextureFormatTest, BytesPerPixelAnswersBGRA32BeforeTheTable)
{
    EXPECT_EQ(4, TextureFormatBytesPerPixel(kTexFormatBGRA32));
    EXPECT_EQ(16, TextureFormatBytesPerPixel(kTexFormatARGBFloat));
    EXPECT_EQ(0, TextureFormatBytesPerPixel(kTexFormatDXT5));
    EXPECT_EQ(21, ComputeRowBytes(7, kTexFormatRGB24));
}

TEST(TextureFormatTest, RenderTextureFormatPredicates)
{
    for (int format = 0; format < 21; ++format)
    {
        EXPECT_EQ(format == 1 || format == 3, RenderTextureFormatIsDepthOnly(format));
        EXPECT_EQ(format == 1 || format == 3 || format == 2 || format == 13 || format == 15,
                  RenderTextureFormatIsDepthOrHalf(format));
    }
}

} // namespace
