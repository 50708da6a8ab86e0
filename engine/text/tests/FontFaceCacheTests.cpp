/*
 * Checks how font faces are found and used: the system font index by family and style, the ways
 * and moments it gets built, and how bold glyphs are rendered from regular and bold faces. The
 * index is shared by the whole process, so tests that depend on when it is built destroy it first.
 * The last two tests use fonts with faces of their own and compare rendered advances.
 */
#include "engine/base/Files.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/internal/FontFaceSearch.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace
{
// The size check comes first because the unsigned subtraction would wrap for a text shorter than
// the tail, and compare would then throw.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST(FontFaceCache, SystemFacesAreFoundByFamilyAndStyle)
{
    if (text_test::FindSystemFontFile("DejaVuSans-Bold.ttf").empty())
        GTEST_FAIL() << "DejaVu fonts are not installed";
    const SystemFontIndex& index = GetSystemFontIndex();
    // A later file takes a key over only when its style name is the canonical
    // one ("Bold"); DejaVu's regular faces are named "Book", so the first
    // unstyled face of a family in file order keeps the regular key.
    const struct
    {
        const char* family;
        int style;
        const char* file;
    } cases[] = {
        {"DejaVu Sans", 1, "/DejaVuSans-Bold.ttf"},
        {"DejaVu Serif", 1, "/DejaVuSerif-Bold.ttf"},
        {"DejaVu Sans Mono", 0, "/DejaVuSansMono.ttf"},
        {"DejaVu Sans Mono", 1, "/DejaVuSansMono-Bold.ttf"},
    };
    for (const auto& c : cases)
    {
        // The assertion after the look-up stops the test on a missing key, before the end iterator
        // could be dereferenced.
        const auto found = index.find(FontFaceKey{c.family, c.style});
        ASSERT_NE(found, index.end()) << c.family << " " << c.style;
        EXPECT_TRUE(EndsWith(found->second.path, c.file)) << found->second.path;
    }
    const auto regular = index.find(FontFaceKey{"DejaVu Sans", 0});
    ASSERT_NE(regular, index.end());
    // Several files may offer an unstyled face of this family, so the test does not pin one file
    // name and only rules out a bold one.
    EXPECT_EQ(regular->second.path.find("Bold"), std::string::npos) << regular->second.path;
    EXPECT_EQ(index.find(FontFaceKey{"No Such Family", 0}), index.end());
}

// An index started ahead, whose files were opened on its own thread, holds what
// one built at its first need holds; a build still pending when the index is
// dropped is dropped with it, so folders set meanwhile count.
TEST(FontFaceCache, AnIndexStartedAheadIsTheOneBuiltAtItsFirstNeed)
{
    if (text_test::FindSystemFontFile("DejaVuSans-Bold.ttf").empty())
        GTEST_FAIL() << "DejaVu fonts are not installed";
    // Copies the index into plain lines such as "DejaVu Serif/0 path#0". The copies stay valid
    // after the index is destroyed, and the map's key order makes two lists comparable line by
    // line.
    const auto entries = [](const SystemFontIndex& index)
    {
        std::vector<std::string> lines;
        for (const auto& [key, location] : index)
            lines.push_back(key.family + "/" + std::to_string(key.style) + " " + location.path + "#" +
                            std::to_string(location.faceIndex));
        return lines;
    };
    DestroySystemFontIndex();
    const std::vector<std::string> builtAtNeed = entries(GetSystemFontIndex());
    ASSERT_FALSE(builtAtNeed.empty());

    DestroySystemFontIndex();
    StartSystemFontIndexBuild();
    EXPECT_FALSE(IsSystemFontIndexBuilt()) << "started, not built: the first look-up finishes it";
    // This look-up has to wait for the pending build, and its result must match the list made
    // without a head start.
    EXPECT_EQ(entries(GetSystemFontIndex()), builtAtNeed);
    StartSystemFontIndexBuild();
    EXPECT_EQ(entries(GetSystemFontIndex()), builtAtNeed) << "a start once it is built changes nothing";

    engine_test::ScopedTempFolder folder("orvex-font-folder");
    const std::vector<char> serif = text_test::ReadFontFile("DejaVuSerif.ttf");
    ASSERT_FALSE(serif.empty());
    ASSERT_TRUE(WriteFileBytes(serif.data(), serif.size(), folder.Path() + "/DejaVuSerif.ttf"));
    // The order matters here: the build starts with the earlier folders, the folder is changed
    // while it is pending, and the second destroy discards it. If the pending result survived, the
    // list below would hold more than the one copied file.
    DestroySystemFontIndex();
    StartSystemFontIndexBuild();
    SetSystemFontDirectories({folder.Path()});
    DestroySystemFontIndex();
    EXPECT_EQ(entries(GetSystemFontIndex()),
              std::vector<std::string>{"DejaVu Serif/0 " + folder.Path() + "/DejaVuSerif.ttf#0"});
    // Clears the folder setting and the one-file index made from it, so that later tests do not
    // inherit them.
    SetSystemFontDirectories({});
    DestroySystemFontIndex();
}

TEST(FontFaceCache, AFontOfSystemFacesReadFromFileBuildsTheIndexAsItWakes)
{
    // Returns whether waking a font built the index. The index is destroyed first, so a true
    // answer can only come from this font, and names and data are set before AwakeAfterLoad
    // because the outcome depends on them.
    const auto awake = [](const std::vector<char>& data, AwakeFromLoadMode mode)
    {
        DestroySystemFontIndex();
        Font* font = ProduceObject<Font>(kMemFont);
        font->Reset();
        font->SetConvertCase(kFontDynamic);
        font->SetFontNamesDirect({"DejaVu Sans"});
        if (!data.empty())
            font->SetFontData(data);
        font->AwakeAfterLoad(mode);
        const bool built = IsSystemFontIndexBuilt();
        DestroySingleObject(font);
        return built;
    };
    EXPECT_TRUE(awake({}, kAwakeFromFile));
    EXPECT_FALSE(awake({}, kAwakeCreatedOrCloned)) << "made by a script: the index waits for a glyph";
    const std::vector<char> own = text_test::ReadFontFile("DejaVuSans.ttf");
    if (!own.empty())
    {
        EXPECT_FALSE(awake(own, kAwakeFromFile)) << "a font with faces of its own may never need the system's";
    }
}

TEST(FontFaceCache, BoldFromARegularFaceIsStretchedAQuarterWider)
{
    text_test::DynamicFont regular("DejaVuSans.ttf", 64);
    Font& font = *regular.font;
    ASSERT_FALSE(font.GetFaces().empty());
    RenderedGlyph plain;
    ASSERT_TRUE(font.RenderGlyph('H', 64, 0, plain));

    // Only the regular face answers bold requests of this font.
    const FontFaceKey regularKey = font.GetFaces().begin()->first;
    ASSERT_EQ(regularKey.style, 0);
    // Puts the same face handle under the bold key, so a bold request finds a face that is not
    // bold itself and has to be stretched.
    font.GetFaces()[FontFaceKey{regularKey.family, 1}] = font.GetFaces().begin()->second;
    RenderedGlyph stretched;
    ASSERT_TRUE(font.RenderGlyph('H', 64, 1, stretched));
    // With a plain advance of 48 the stretched one would be 60, and 59 to 61 would pass. The
    // bitmap width gets a looser tolerance.
    EXPECT_NEAR(double(stretched.advance) / double(plain.advance), 1.25, 0.03);
    EXPECT_NEAR(double(stretched.width) / double(plain.width), 1.25, 0.1);
    // Removes the second key before the font is destroyed, so the one face is no longer listed
    // twice.
    font.GetFaces().erase(FontFaceKey{regularKey.family, 1});
}

TEST(FontFaceCache, ABoldFaceIsNotStretched)
{
    if (text_test::FindSystemFontFile("DejaVuSans-Bold.ttf").empty())
        GTEST_FAIL() << "DejaVu fonts are not installed";
    text_test::DynamicFont bold("DejaVuSans-Bold.ttf", 64);
    Font& font = *bold.font;
    FT_Face face = font.GetFaces().begin()->second;
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->style_flags & FT_STYLE_FLAG_BOLD, 0);
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel, so this asks for 64 pixels. A
    // width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, 64 * 64, 72, 72);
    ASSERT_EQ(FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING), 0);
    // The advance is in 1/64 pixel as well, hence the division. One pixel of tolerance allows for
    // rounding but not for a stretch by a quarter.
    const long unstretched = std::lround(double(face->glyph->advance.x) / 64.0);
    RenderedGlyph glyph;
    ASSERT_TRUE(font.RenderGlyph('H', 64, 1, glyph));
    EXPECT_NEAR(glyph.advance, unstretched, 1);
}

} // namespace Orvex
