/*
 * Tests how a dynamic font packs glyph bitmaps into its texture and what follows when the texture
 * must grow. The packing tests shrink the cells, reset the packing and ask for placements
 * directly. The texture tests go through RequestCharactersInTexture, which renders, places and
 * uploads the glyphs and may rebuild the texture. A rebuild reaches three listeners: the global
 * handler, the text mesh cache and the live text meshes. The handler, the device hooks and that
 * cache are global state, so the tests that touch them restore them before they end.
 */
#include "engine/text/FontTextureDevice.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/internal/GlyphStorage.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

using namespace Orvex;
using text_test::U16;

namespace
{
// Global because the rebuild handler is a plain function pointer and can carry no state of its
// own.
int g_Rebuilt = 0;
void CountRebuild(Font&)
{
    ++g_Rebuilt;
}

// Counts rebuilds for one scope. Tests declare it before their font, so the count also covers the
// font's creation, and the handler is still installed while the font is destroyed.
struct RebuildCounter
{
    RebuildCounter()
    {
        g_Rebuilt = 0;
        SetFontTextureRebuiltHandler(&CountRebuild);
    }
    ~RebuildCounter() { SetFontTextureRebuiltHandler(nullptr); }
};

std::u16string PrintableAscii()
{
    std::u16string text;
    // Codes 33 to 126 give 94 characters; the space (32) and delete (127) are left out.
    for (char16_t c = 33; c < 127; ++c)
        text.push_back(c);
    return text;
}
} // namespace

TEST(FontPackingTest, FirstGlyphTakesTheCellOriginAndLeavesTwoCorners)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf");
    Font& font = *dynamic.font;
    font.SetPackingCellSize(128);
    font.ResetPacking();
    FontPackRect rect;
    ASSERT_TRUE(font.FindPlacement(10, 20, rect));
    EXPECT_EQ(0, rect.x);
    EXPECT_EQ(0, rect.y);
    std::vector<std::pair<int, int>> corners;
    for (const FontPackCorner& corner : font.GetFreeCorners())
        corners.emplace_back(corner.x, corner.y);
    // The comparison is ordered: the corner right of the glyph comes first, then the one below it.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 0}, {0, 20}}), corners);
}

TEST(FontPackingTest, FullCellsMoveOnAndTheLastFullCellFails)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf");
    Font& font = *dynamic.font;
    // Cells of 128 split the texture two by two, so a 128 x 128 request fills a cell completely
    // and the next one has to move on.
    font.SetPackingCellSize(128); // 256 x 256: four cells
    font.ResetPacking();
    FontPackRect rect;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(font.FindPlacement(128, 128, rect)) << i;
        EXPECT_EQ(static_cast<unsigned>(i), font.GetPackingCellIndex());
    }
    // Cell 3 is full and no fifth cell exists, so even a single texel finds no place.
    EXPECT_FALSE(font.FindPlacement(1, 1, rect));
}

TEST(FontPackingTest, WideGlyphsAreStoredTurned)
{
    std::vector<std::uint8_t> pixels(30 * 12);
    // Values run from 0 to 29 along a row, and row 0 is raised by 100 to tell it from the rest.
    // The largest, 129, still fits a byte.
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 30; ++i)
            pixels[static_cast<std::size_t>(j * 30 + i)] = static_cast<std::uint8_t>(i + 100 * (j == 0));
    const StoredGlyph stored = StoreGlyph(pixels.data(), 30, 12, 30);
    EXPECT_TRUE(stored.flipped);
    EXPECT_EQ(12, stored.width);
    EXPECT_EQ(30, stored.height);
    // Source (column i, row j) lands on row 29 - i, column 11 - j.
    EXPECT_EQ(pixels[0], stored.pixels[29 * 12 + 11]);
    // Source column 7 of row 5 holds 7; it should turn up in row 22, column 6.
    EXPECT_EQ(pixels[5 * 30 + 7], stored.pixels[(29 - 7) * 12 + (11 - 5)]);
    // Rows are 4 bytes apart but only 3 are glyph pixels. The stored copy drops the spare byte,
    // and a glyph taller than wide is not turned.
    const std::vector<std::uint8_t> padded(4 * 6, 9);
    const StoredGlyph compact = StoreGlyph(padded.data(), 3, 6, 4);
    EXPECT_FALSE(compact.flipped);
    EXPECT_EQ(3, compact.width);
}

TEST(FontTextureTest, DejaVuGlyphsLandInTheTextureWithTheirRectangles)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf", 32, 2, 1);
    Font& font = *dynamic.font;
    ASSERT_TRUE(font.RequestCharactersInTexture(U16(u"H-"), 2, 0, 0, {}));
    // The rectangles follow the order of the request, not the character codes: H is entry 0
    // although the hyphen has the lower code.
    ASSERT_EQ(2u, font.GetCharacterRects().size());
    const CharacterInfo& h = font.GetCharacterRects()[0];
    EXPECT_FALSE(h.flipped);
    EXPECT_GT(h.width, 10.0f);
    // The padding widens the quad by 2 on every side.
    const CharacterInfo& dash = font.GetCharacterRects()[1];
    EXPECT_TRUE(dash.flipped); // a hyphen is wider than tall
    // The quad's height is negative, so its sign is turned before the comparison.
    EXPECT_GT(dash.vert.width, -dash.vert.height);
    // Texels inside H's rectangle carry coverage.
    PixelImage image;
    ASSERT_TRUE(dynamic.texture->GetImageReference(image, 0, 0));
    // Converting to texels with 256 relies on the texture still having its starting size.
    const int x0 = static_cast<int>(h.uv.x * 256);
    const int y1 = static_cast<int>(h.uv.y * 256);
    // The rectangle's height is negative too: uv.y is the larger row, and adding the height gives
    // the smaller one where the loop begins.
    const int y0 = y1 + static_cast<int>(h.uv.height * 256);
    int covered = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x0 + static_cast<int>(h.uv.width * 256); ++x)
            covered += image.GetRowPtr(y)[x] > 128;
    EXPECT_GT(covered, 50);
    // Padding texels stay empty.
    EXPECT_EQ(0, image.GetRowPtr(y0)[x0]);
}

TEST(FontTextureTest, PaddingAndSpacingSizeTheRectangle)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf", 16, 2, 1);
    Font& font = *dynamic.font;
    font.SetPackingCellSize(128);
    font.ResetPacking();
    // A 10 x 10 glyph needs 10 + 1 + 2 x 2 = 15 texels each way.
    FontPackRect rect;
    // FindPlacement takes the full footprint, with spacing and padding already added by the
    // caller.
    ASSERT_TRUE(font.FindPlacement(10 + 1 + 4, 10 + 1 + 4, rect));
    EXPECT_EQ(15, font.GetPlacedRects()[0].width);
}

TEST(FontTextureTest, TextureGrowsOneSideAtATime)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf");
    Font& font = *dynamic.font;
    EXPECT_EQ(256u, font.GetTexWidth());
    // From a square texture the height doubles first; the next call evens out the width.
    font.GrowTexture(16);
    EXPECT_EQ(256u, font.GetTexWidth());
    EXPECT_EQ(512u, font.GetTexHeight());
    font.GrowTexture(16);
    EXPECT_EQ(512u, font.GetTexWidth());
    EXPECT_EQ(512u, font.GetTexHeight());
    // The cell stays at the 128 the font size of 16 asked for at the reset.
    EXPECT_EQ(128u, font.GetPackingCellSize());
    // The argument is a glyph size: 16 leaves the cells at 128, while 64 raises them to 256.
    font.GrowTexture(64);
    EXPECT_EQ(256u, font.GetPackingCellSize());
}

TEST(FontTextureTest, RequestThatDoesNotFitGrowsTheTexture)
{
    RebuildCounter rebuilds;
    text_test::DynamicFont dynamic("DejaVuSans.ttf", 48);
    Font& font = *dynamic.font;
    const std::u16string text = PrintableAscii();
    ASSERT_TRUE(font.RequestCharactersInTexture(U16(text.c_str()), static_cast<int>(text.size()), 0, 0, {}));
    // The product shows growth in either direction, whichever side was doubled last.
    EXPECT_GT(font.GetTexWidth() * font.GetTexHeight(), 256u * 256u);
    for (char16_t c : text)
        EXPECT_TRUE(font.HasCharacterInTexture(c, 0, 0)) << static_cast<int>(c);
    // One request sends one notification, even though the texture had to be made larger to serve
    // it.
    EXPECT_EQ(1, g_Rebuilt);
}

TEST(FontTextureTest, GrowthStopsAtTheSizeLimit)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf");
    Font& font = *dynamic.font;
    // Sides double in turn from 256, so the loop ends at 4096 x 8192, one step past the limit.
    while (font.GetTexHeight() <= 4096)
        font.GrowTexture(16);
    engine_test::ConsoleCapture console;
    EXPECT_FALSE(font.ResetDynamicTexture());
    EXPECT_TRUE(console.Contains("Failed to generate dynamic font texture, because all the needed characters do not "
                                 "fit onto a single texture."));
    // The failed reset brings the size back to the limit and leaves no character rectangles
    // behind.
    EXPECT_EQ(4096u, font.GetTexWidth());
    EXPECT_EQ(4096u, font.GetTexHeight());
    EXPECT_TRUE(font.GetCharacterRects().empty());
}

TEST(FontTextureTest, RebuildFlushesTheCacheRefreshesTextMeshesAndNotifiesOnce)
{
    RebuildCounter rebuilds;
    text_test::DynamicFont dynamic("DejaVuSans.ttf", 48);
    Font& font = *dynamic.font;
    TextMeshRequest request;
    request.text = UTF16String("cached");
    request.font = &font;
    // This entry has no text mesh behind it, so nothing asks for it again after the rebuild
    // flushes the cache.
    TextMeshGenerator::Get(request, 1);
    TextMesh* mesh = ProduceObject<TextMesh>();
    mesh->Reset();
    mesh->SetFont(&font);
    // Taken after SetFont, which builds the mesh itself, so that only the rebuild caused by the
    // texture is counted below.
    const int rebuildsBefore = mesh->GetRebuildCount();
    const std::u16string text = PrintableAscii();
    ASSERT_TRUE(font.RequestCharactersInTexture(U16(text.c_str()), static_cast<int>(text.size()), 0, 0, {}));
    EXPECT_EQ(1, g_Rebuilt);
    EXPECT_EQ(rebuildsBefore + 1, mesh->GetRebuildCount());
    // Only the entry the text mesh asked for again is left.
    EXPECT_EQ(1, TextMeshGenerator::GetCacheSize());
    DestroySingleObject(mesh);
    TextMeshGenerator::Flush();
}

TEST(FontTextureTest, DeviceTexturesTakeGlyphsAsSubRectangleUploads)
{
    // Static because a lambda converts to a function pointer only without captures. The values
    // outlive a run, hence the reset that follows.
    static int uploads;
    static int lastWidth;
    uploads = 0;
    const FontTextureDeviceHooks hooks{
        [](TextureID, const std::uint8_t*, int, int, int, int, int width, int, int format, int)
        {
            ++uploads;
            lastWidth = width;
            EXPECT_EQ(kTexFormatAlpha8, format);
        }};
    SetFontTextureDeviceHooks(&hooks);
    {
        text_test::DynamicFont dynamic("DejaVuSans.ttf", 16);
        const int afterClear = uploads;
        // Creating the texture already uploads, so the glyph is counted from here and not from
        // zero.
        EXPECT_GE(afterClear, 1);
        ASSERT_TRUE(dynamic.font->RequestCharactersInTexture(U16(u"A"), 1, 0, 0, {}));
        EXPECT_EQ(afterClear + 1, uploads);
        // A width below 20 shows that just the glyph's rectangle was sent, not the 256 texel wide
        // texture.
        EXPECT_LT(lastWidth, 20);
    }
    SetFontTextureDeviceHooks(nullptr);
}
