/*
 * Tests where system fonts come from and how font loading fails. The table tests pick a system
 * version, then look up the faces of a font file by name and index. The fallback tests scan
 * folders for font files, check the default family names and render a character that the main font
 * lacks. The last two feed FreeType an empty memory record and a truncated font, and expect a
 * console message in place of a face.
 */
#include "engine/base/Files.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/SystemFontTable.h"
#include "engine/text/internal/FontFaceSearch.h"
#include "engine/text/internal/FreeTypeLibrary.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
// Each flag means "this version or later", so they add up: "8.1" sets all but the last, "4.1" sets
// none and "8.4" sets all eight.
SystemVersionFlags Version(const char* version)
{
    const std::string v = version;
    auto atLeast = [&](double x) { return std::stod(v) >= x - 1e-9; };
    return SystemVersionFlags{atLeast(4.2), atLeast(4.3), atLeast(5.0), atLeast(6.0),
                              atLeast(7.0), atLeast(8.0), atLeast(8.1), atLeast(8.2)};
}

// The table is written once per process: each test starts from an empty one.
class SystemFontTableTest : public ::testing::Test
{
protected:
    // The flags must be set after the table is created anew and before the first lookup, since the
    // entries depend on them.
    void Use(const char* version)
    {
        DestroySystemFontTable();
        CreateSystemFontTable();
        SetSystemFontVersionFlags(Version(version));
    }
    // Leaves an empty table with default flags, so that later tests do not see the last version
    // used here.
    ~SystemFontTableTest() override
    {
        DestroySystemFontTable();
        CreateSystemFontTable();
        SetSystemFontVersionFlags(SystemVersionFlags());
    }
    // The three results of a lookup, kept in the fixture and overwritten from call to call.
    SystemFontFaceInfo info;
    int count = 0;
    bool found = false;
};
} // namespace

TEST_F(SystemFontTableTest, MultiFaceFilesAnswerEveryFace)
{
    Use("8.1");
    ASSERT_TRUE(LookupSystemFontTable("AlNile", 2, info, count, found));
    EXPECT_EQ(4, count);
    EXPECT_TRUE(found);
    EXPECT_STREQ(".Al Nile PUA", info.family);
    EXPECT_STREQ("Regular", info.style);
    EXPECT_EQ(2073, info.faceFlags);
    // The return value and found answer different questions. Arial is a known file, so the lookup
    // succeeds, but it has one face and index 1 is past it.
    ASSERT_TRUE(LookupSystemFontTable("Arial", 1, info, count, found));
    EXPECT_EQ(1, count);
    EXPECT_FALSE(found);
    // File names are matched with their case, so "alnile" is unknown.
    EXPECT_FALSE(LookupSystemFontTable("alnile", 0, info, count, found));
    const int files = CountSystemFontTableFiles();
    LookupSystemFontTable("Arial", 0, info, count, found);
    // Looking up a known file again must not add a second entry.
    EXPECT_EQ(files, CountSystemFontTableFiles());
}

TEST_F(SystemFontTableTest, VersionsPickTheirVariant)
{
    Use("4.1");
    EXPECT_FALSE(LookupSystemFontTable("Arial", 0, info, count, found));
    // Use can be called repeatedly in a test; it drops the entries made for the version before.
    Use("8.4");
    EXPECT_TRUE(LookupSystemFontTable("AlNile", 3, info, count, found));
    Use("7.0");
    // Index 5 is the last of six faces, so this also checks the upper end of the index range.
    ASSERT_TRUE(LookupSystemFontTable("STHeiti-Light", 5, info, count, found));
    EXPECT_EQ(6, count);
    EXPECT_STREQ("Heiti TC", info.family);
}

TEST(SystemFontFallbackTest, FolderScanTakesFontFilesInByteOrder)
{
    engine_test::ScopedTempFolder first("orvex-fonts-a");
    engine_test::ScopedTempFolder second("orvex-fonts-b");
    // Extensions match in either case, which lets FONT.TTF and c.Dfont in. The woff file, the one
    // ending in .bak and the hidden one are passed over.
    for (const char* name : {"b.ttf", "FONT.TTF", "a.otf", "x.woff", "x.ttf.bak", ".hidden.ttf", "c.Dfont"})
        ASSERT_TRUE(WriteFileBytes("x", 1, first.Path() + "/" + name));
    ASSERT_TRUE(WriteFileBytes("x", 1, second.Path() + "/z.ttc"));
    // Folders are searched in the order given, and a missing one is skipped without failing the
    // scan.
    SetSystemFontDirectories({second.Path(), first.Path(), first.Path() + "/missing"});
    std::vector<std::string> files;
    FindSystemFontFiles(files);
    // Cleared before the checks, so that a failure there cannot leave the temporary folders set
    // for later tests.
    SetSystemFontDirectories({});
    std::vector<std::string> names;
    for (const std::string& path : files)
        names.push_back(GetLastPathNameComponent(path));
    // Sorting is per folder: z.ttc leads because its folder was named first. Within a folder,
    // upper case sorts before lower case.
    EXPECT_EQ((std::vector<std::string>{"z.ttc", "FONT.TTF", "a.otf", "b.ttf", "c.Dfont"}), names);
    // Only the last extension is cut off.
    EXPECT_EQ("a.b", SystemFontBaseName("/fonts/a.b.ttf"));
}

TEST(SystemFontFallbackTest, DefaultNamesComeOnce)
{
    const std::vector<std::string> names = GetDefaultFallbackFontNames();
    ASSERT_EQ(11u, names.size());
    EXPECT_EQ("Arial", names.front());
    EXPECT_EQ("LastResort", names.back());
    // A second call must not append the names again.
    EXPECT_EQ(11u, GetDefaultFallbackFontNames().size());
}

TEST(SystemFontFallbackTest, SystemFacesHoldCharactersTheMainFontLacks)
{
    // The extra-light face has no heart suit; the system's DejaVu Sans Mono does.
    text_test::DynamicFont light("DejaVuSans-ExtraLight.ttf", 16);
    Font& font = *light.font;
    const unsigned heart = 0x2665;
    ASSERT_FALSE(font.GetFaces().empty());
    // FreeType returns glyph index 0 for a character that the face does not map.
    EXPECT_EQ(0u, FT_Get_Char_Index(font.GetFaces().begin()->second, heart));
    RenderedGlyph glyph;
    // Failing here shows that the names the font starts with do not supply the heart either, so
    // the later success comes from the added name.
    EXPECT_FALSE(font.RenderGlyph(static_cast<int>(heart), 16, 0, glyph));
    std::vector<std::string> names = font.GetFontNames();
    names.push_back("DejaVu Sans Mono");
    font.SetFontNamesDirect(names);
    ASSERT_TRUE(font.RenderGlyph(static_cast<int>(heart), 16, 0, glyph));
    EXPECT_NE(nullptr, glyph.pixels);
    EXPECT_GT(glyph.advance, 0);
}

TEST(FreeTypeSetupTest, MissingMemoryRecordIsReported)
{
    engine_test::ConsoleCapture console;
    FT_Library library = nullptr;
    // Zero initialised, so the record has no allocation functions.
    const FT_MemoryRec_ memory{};
    EXPECT_EQ(7, FontInitFreeType(&library, memory, nullptr));
    EXPECT_EQ(nullptr, library);
    EXPECT_TRUE(console.Contains("FT_Init_FreeType: cannot allocate memory manager"));
    EXPECT_EQ(0, FontDoneFreeType(nullptr));
}

TEST(FreeTypeSetupTest, DamagedFontDataFailsAndRendersNothing)
{
    Font* font = text_test::MakeStaticFont(16, 16);
    font->SetConvertCase(kFontDynamic);
    // A family that does not exist keeps the fallback search from finding a face that could draw
    // the 'a' below.
    font->SetFontNamesDirect({"No Such Family"});
    std::vector<char> damaged = text_test::ReadFontFile("DejaVuSans.ttf");
    // Makes sure that the resize cuts the data; on a shorter file it would pad with zeros.
    ASSERT_GT(damaged.size(), 64u);
    damaged.resize(64);
    font->SetFontData(damaged);
    engine_test::ConsoleCapture console;
    font->LoadFacesFromFontData();
    EXPECT_TRUE(console.Contains("Failed to load font from memory"));
    EXPECT_TRUE(font->GetFaces().empty());
    RenderedGlyph glyph;
    EXPECT_FALSE(font->RenderGlyph('a', 16, 0, glyph));
    DestroySingleObject(font);
}
