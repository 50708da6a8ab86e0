/*
 * Checks how textures are arranged in an atlas, first from sizes and formats alone and then with
 * real pixels. LayoutAtlas turns the inputs into an atlas size, a kind and one cell per input, and
 * needs no texture objects. PackTextures writes into an atlas texture that already exists and
 * reports each input's place as a fraction of the atlas. The packing tests take their textures
 * from a fixture that owns them until TearDown.
 */
#include "engine/textures/TextureAtlas.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <utility>

namespace Orvex
{
namespace
{
// The cases fill this by position, so the order of the members matters: the two limits come before
// the expected size.
struct LayoutCase
{
    const char* name;
    std::vector<AtlasInput> inputs;
    int maxSize, padding;
    int width, height;
    AtlasKind kind;
    std::vector<std::pair<int, int>> sizes; // each input's size in the atlas
};

AtlasInput Square(int side, int format = kTexFormatARGB32, bool mips = false)
{
    return {side, side, format, mips};
}
} // namespace

TEST(TextureAtlasTest, LayoutGrowsShrinksAndPicksTheAtlasKind)
{
    // Padding counts towards the fit: 100 + 2 = 102 needs 128. Five squares of 300 need 1024,
    // since 512 has room for only one. Five of 1024 shrink by a quarter twice, 1024 to 768 to 576:
    // at 768 only 2x2 fit into 2048, at 576 3x3 do. The side of 4096 is cut to 2048 while its
    // short side stays 64.
    const std::vector<LayoutCase> cases = {
        {"two DXT1 with mips side by side",
         {Square(256, kTexFormatDXT1, true), Square(256, kTexFormatDXT1, true)},
         2048,
         0,
         512,
         256,
         kAtlasDXT1,
         {{256, 256}, {256, 256}}},
        {"DXT5 among DXT1 gives DXT5",
         {Square(64, kTexFormatDXT1), Square(64, kTexFormatDXT5)},
         2048,
         0,
         128,
         64,
         kAtlasDXT5,
         {{64, 64}, {64, 64}}},
        {"mixed mips make it uncompressed",
         {Square(64, kTexFormatDXT1, true), Square(64, kTexFormatDXT1)},
         2048,
         0,
         128,
         64,
         kAtlasUncompressed,
         {{64, 64}, {64, 64}}},
        // 512x256 -> 512x512 -> 512x1024 -> 1024x1024 -> 1024x2048 -> 2048x2048.
        {"too wide is halved and uncompressed",
         {{4096, 64, kTexFormatDXT1, false}},
         2048,
         0,
         2048,
         2048,
         kAtlasUncompressed,
         {{2048, 64}}},
        {"padding leaves room", {Square(100)}, 2048, 2, 128, 128, kAtlasUncompressed, {{100, 100}}},
        {"short side doubles until five fit",
         {Square(300), Square(300), Square(300), Square(300), Square(300)},
         2048,
         0,
         1024,
         1024,
         kAtlasUncompressed,
         {{300, 300}, {300, 300}, {300, 300}, {300, 300}, {300, 300}}},
        {"terrain: four 1024 fill 2048 exactly",
         {Square(1024), Square(1024), Square(1024), Square(1024)},
         2048,
         0,
         2048,
         2048,
         kAtlasUncompressed,
         {{1024, 1024}, {1024, 1024}, {1024, 1024}, {1024, 1024}}},
        {"terrain: five 1024 shrink twice to 576",
         {Square(1024), Square(1024), Square(1024), Square(1024), Square(1024)},
         2048,
         0,
         2048,
         2048,
         kAtlasUncompressed,
         {{576, 576}, {576, 576}, {576, 576}, {576, 576}, {576, 576}}},
    };
    for (const LayoutCase& c : cases)
    {
        AtlasLayout layout;
        ASSERT_TRUE(LayoutAtlas(c.inputs, c.maxSize, c.padding, layout)) << c.name;
        EXPECT_EQ(layout.width, c.width) << c.name;
        EXPECT_EQ(layout.height, c.height) << c.name;
        EXPECT_EQ(layout.kind, c.kind) << c.name;
        // Asserted rather than expected, because the loop below indexes the cells by the size of
        // this list.
        ASSERT_EQ(layout.cells.size(), c.sizes.size()) << c.name;
        for (size_t i = 0; i < c.sizes.size(); ++i)
        {
            EXPECT_EQ(layout.cells[i].width, c.sizes[i].first) << c.name << " #" << i;
            EXPECT_EQ(layout.cells[i].height, c.sizes[i].second) << c.name << " #" << i;
            // Placed inside the atlas without overlapping any other.
            EXPECT_LE(layout.cells[i].x + float(layout.cells[i].width), float(layout.width)) << c.name;
            EXPECT_LE(layout.cells[i].y + float(layout.cells[i].height), float(layout.height)) << c.name;
            // Comparing with earlier cells only tests each pair once.
            for (size_t j = 0; j < i; ++j)
            {
                const auto& a = layout.cells[i];
                const auto& b = layout.cells[j];
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges count as apart, which the four 1024 squares filling 2048 exactly
                // rely on.
                const bool apart = a.x + float(a.width) <= b.x || b.x + float(b.width) <= a.x ||
                                   a.y + float(a.height) <= b.y || b.y + float(b.height) <= a.y;
                EXPECT_TRUE(apart) << c.name << " #" << i << " overlaps #" << j;
            }
        }
    }
}

TEST(TextureAtlasTest, PaddedLeafKeepsItsPaddingOutOfTheRectangle)
{
    AtlasLayout layout;
    ASSERT_TRUE(LayoutAtlas({Square(100)}, 2048, 2, layout));
    EXPECT_EQ(layout.cells[0].x, 0.0f);
    // The leaf is 100 + 2 wide while the cell still starts at 0, so the padding lies beyond the
    // texture and not on both sides of it.
    EXPECT_EQ(layout.cells[0].leafWidth, 102.0f);
    EXPECT_EQ(layout.cells[0].leafHeight, 102.0f);
}

class TexturePackingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedMax = GetGraphicsCaps().maxTextureSize;
        // A fixed device limit, above the 2048 the tests ask for, keeps the expected sizes
        // independent of whatever the global caps held before.
        GetGraphicsCaps().maxTextureSize = 4096;
    }
    void TearDown() override
    {
        GetGraphicsCaps().maxTextureSize = m_SavedMax;
        for (Texture2D* texture : m_Made)
            DestroySingleObject(texture);
    }
    // Makes a texture of one colour and keeps it in m_Made, so the returned reference stays valid
    // until TearDown. The list holds pointers, so its growth does not move the textures.
    Texture2D& Solid(int width, int height, const ColorRGBAf& color)
    {
        Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
        // A fatal ASSERT cannot be used here, since it needs a function that returns void.
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatARGB32));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(0, x, y, color);
        m_Made.push_back(texture);
        return *texture;
    }

    std::vector<Texture2D*> m_Made;
    int m_SavedMax = 0;
};

TEST_F(TexturePackingTest, SharedAndNullInputsGetTheirRectanglesAndPixelsLandInPlace)
{
    Texture2D& red = Solid(64, 64, ColorRGBAf{1, 0, 0, 1});
    Texture2D& blue = Solid(32, 32, ColorRGBAf{0, 0, 1, 1});
    Texture2D& atlas = Solid(4, 4, ColorRGBAf{0, 0, 0, 0});
    std::vector<Rectf> rects;
    // Red is given twice but takes one cell, so the widths add up to 64 + 32 = 96 and the atlas
    // becomes 128x64. The null input keeps its slot in the result with an empty rectangle, so the
    // indexes still match the inputs.
    ASSERT_TRUE(PackTextures(atlas, 2048, {&red, nullptr, &blue, &red}, rects, 0, false, false));
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[1], Rectf());
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_EQ(atlas.GetDataWidth(), 128);
    EXPECT_EQ(atlas.GetDataHeight(), 64);
    EXPECT_EQ(rects[0], (Rectf{0, 0, 0.5f, 1}));
    // Blue starts at 64 / 128 = 0.5 and covers 32 / 128 = 0.25 of the width and 32 / 64 = 0.5 of
    // the height.
    EXPECT_EQ(rects[2], (Rectf{0.5f, 0, 0.25f, 0.5f}));
    std::vector<ColorRGBAf> pixels(1);
    ASSERT_TRUE(atlas.GetPixels(10, 10, 1, 1, 0, pixels.data()));
    EXPECT_FLOAT_EQ(pixels[0].r, 1.0f);
    ASSERT_TRUE(atlas.GetPixels(70, 10, 1, 1, 0, pixels.data()));
    EXPECT_FLOAT_EQ(pixels[0].b, 1.0f);
    // Blue covers columns 64 to 95 and rows 0 to 31, so (70, 40) belongs to no cell and must be
    // transparent rather than left at the 0xCD fill.
    ASSERT_TRUE(atlas.GetPixels(70, 40, 1, 1, 0, pixels.data()));
    EXPECT_FLOAT_EQ(pixels[0].a, 0.0f);
}

TEST_F(TexturePackingTest, ShrunkTexturesAreScaledIntoTheirCells)
{
    Texture2D& green = Solid(64, 64, ColorRGBAf{0, 1, 0, 1});
    Texture2D& atlas = Solid(4, 4, ColorRGBAf{0, 0, 0, 0});
    std::vector<Rectf> rects;
    // The limit of 8 is far below the 64 of the input, so the pixels must be scaled into the cell;
    // a plain copy would not fit. The three equal inputs are one texture.
    ASSERT_TRUE(PackTextures(atlas, 8, {&green, &green, &green}, rects, 0, false, false));
    EXPECT_EQ(atlas.GetDataWidth(), 8);
    std::vector<ColorRGBAf> pixels(1);
    ASSERT_TRUE(atlas.GetPixels(1, 1, 1, 1, 0, pixels.data()));
    EXPECT_FLOAT_EQ(pixels[0].g, 1.0f);
}

} // namespace Orvex
