/*
 * Tests image helpers on tiny inputs whose results can be worked out by hand: mip chains, edge
 * padding, and copying or expanding DXT1 blocks. Buffers are often pre-filled with a marker value,
 * so bytes that were never written stand out.
 */
#include "engine/textures/ImageOperations.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/TextureFormat.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvex;

namespace
{
TEST(ImageOperationsTest, MipChainOf2DImageAverages)
{
    // 4x1 RGBA32: levels 2x1 and 1x1 follow level 0.
    std::vector<uint8_t> data(ComputeFullMipChainSize(4, 1, kTexFormatRGBA32), 0xCD);
    const uint8_t level0[16] = {0, 0, 0, 0, 100, 100, 100, 100, 200, 200, 200, 200, 255, 255, 255, 255};
    std::copy(level0, level0 + 16, data.begin());
    BuildMipChain(data.data(), 4, 1, 1, kTexFormatRGBA32);
    // The levels take 16 + 8 + 4 bytes, so they start at 0, 16 and 24. Averages round down: (200 +
    // 255) / 2 gives 227, and (50 + 227) / 2 gives 138.
    EXPECT_EQ(28u, data.size());
    EXPECT_EQ(50, data[16]);
    EXPECT_EQ(227, data[20]);
    EXPECT_EQ(138, data[24]);
}

TEST(ImageOperationsTest, MipChainOfVolumeAveragesSliceZeroAndOne)
{
    // 2x2x3 Alpha8: level 1 (1x1x1) averages resampled slices 0 and 1; slice 2 is unused.
    std::vector<uint8_t> data(12 + 1, 0xCD);
    for (int i = 0; i < 4; ++i)
    {
        data[i] = 40;
        data[4 + i] = 80;
        data[8 + i] = 255;
    }
    BuildMipChain(data.data(), 2, 2, 3, kTexFormatAlpha8);
    // (40 + 80) / 2 = 60; including the 255 of slice 2 would give 125.
    EXPECT_EQ(60, data[12]);
}

TEST(ImageOperationsTest, PadImageEdgesRepeatsTheUsedEdge)
{
    OwnedImage image(4, 4, kTexFormatAlpha8);
    for (int i = 0; i < 16; ++i)
        image.GetData()[i] = uint8_t(i);
    PadImageEdges(image, 3, 2);
    // The used area is 3 wide and 2 high. Its last pixel must reach the far corner, which takes
    // padding in both directions.
    EXPECT_EQ(image.GetRowPtr(1)[2], image.GetRowPtr(3)[3]);
    EXPECT_EQ(image.GetRowPtr(0)[2], image.GetRowPtr(0)[3]);
}

TEST(ImageOperationsTest, CopyBlocksPaddedZeroesTheRest)
{
    std::vector<uint8_t> source(ComputeImageSize(5, 5, kTexFormatDXT1), 0xAB);
    std::vector<uint8_t> destination(ComputeImageSize(16, 16, kTexFormatDXT1), 0x11);
    CopyBlocksPadded(kTexFormatDXT1, source.data(), 5, 5, destination.data(), 16, 16, true);
    for (int row = 0; row < 4; ++row)
    {
        for (int i = 0; i < 32; ++i)
        {
            // DXT1 has 8 bytes per 4x4 block, so 5x5 fills 2x2 blocks of the 4x4 in the
            // destination: 16 of 32 bytes in the first two rows.
            const uint8_t expected = (row < 2 && i < 16) ? 0xAB : 0;
            ASSERT_EQ(expected, destination[static_cast<size_t>(row * 32 + i)]) << row << " " << i;
        }
    }
}

TEST(ImageOperationsTest, ExpandDXT1BlocksPutsOpaqueAlphaFirst)
{
    const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t out[16] = {};
    ExpandDXT1Blocks(block, 4, 4, out, 4);
    // Eight 0xFF bytes mean full opacity in both the DXT3 and DXT5 alpha layouts. The colour half
    // is copied unchanged.
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8}),
              std::vector<uint8_t>(out, out + 16));
}

} // namespace
