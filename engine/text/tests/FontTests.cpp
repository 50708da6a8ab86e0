/*
 * Checks what a font answers about its glyphs: line spacing, case conversion, look-ups by size and
 * style, and kerning. It also covers what loading does to the data. Static fonts get hand-made
 * glyph records or come from a data builder description, while dynamic ones render glyphs from a
 * real font file. Changes made at load show only after AwakeAfterLoad, so the round-trip tests
 * read the bytes first, then wake the font, then look things up.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/text/Font.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
// Makes a glyph record whose quad is as wide as its advance. The height of -10 is a recognisable
// value that the geometry test reads back; size 0 stands for the font's own size.
CharacterInfo Glyph(std::uint32_t index, float width, int size = 0, int style = 0)
{
    CharacterInfo info;
    info.index = index;
    info.width = width;
    info.size = size;
    info.style = style;
    info.vert = Rectf{0, 0, width, -10};
    info.uv = Rectf{0.1f, 0.2f, 0.3f, -0.4f};
    return info;
}

// Owns a static font of size 16 and line spacing 20, and destroys it even when an assertion leaves
// the test early.
struct FontHolder
{
    Font* font = text_test::MakeStaticFont(16, 20.0f);
    ~FontHolder() { DestroySingleObject(font); }
};

// A static font as the data builder writes it.
const char* const kStaticFontDescription = R"(file "sharedassets0.assets"
object 5 Font
  m_Name = "Pixel"
  m_AsciiStartOffset = 32
  m_Kerning = 2
  m_LineSpacing = 20
  m_ConvertCase = 1
  m_FontSize = 12.7
  m_CharacterRects = []
  m_CharacterRects[0].index = 33
  m_CharacterRects[0].width = 7
  m_CharacterRects[0].vert.width = 7
  m_CharacterRects[0].vert.height = -9
  m_CharacterRects[1].index = 4294967295
  m_CharacterRects[1].width = 3
  m_KerningValues = []
  m_KerningValues[0].first.first = 65
  m_KerningValues[0].first.second = 86
  m_KerningValues[0].second = -1.5
)";
} // namespace

TEST(FontTest, LineSpacingScalesWithTheRequestedSize)
{
    FontHolder holder;
    // Spacing is scaled by requested size over font size: 20 * 32 / 16 = 40. A request of 0 means
    // the font's own size, and a font size of 0 leaves the spacing unscaled, as there is nothing
    // to divide by.
    EXPECT_FLOAT_EQ(40.0f, holder.font->GetLineSpacing(32));
    EXPECT_FLOAT_EQ(20.0f, holder.font->GetLineSpacing(0));
    holder.font->SetFontSize(0);
    EXPECT_FLOAT_EQ(20.0f, holder.font->GetLineSpacing(32));
}

TEST(FontTest, CaseConversionMapsCodesOntoTheTableIndex)
{
    FontHolder holder;
    Font& font = *holder.font;
    struct Case
    {
        int convert;
        int code;
        int index;
    };
    // With case conversion only the low byte counts, read as signed: 321 - 256 = 65 is 'A' and
    // becomes 'a', while 233 turns into -23. Without conversion the code passes through whole, so
    // 321 stays 321.
    const Case cases[] = {
        {kFontLowerCase, 'A', 'a'}, {kFontLowerCase, 321, 'a'}, {kFontLowerCase, 233, 233 - 256},
        {kFontUpperCase, 'b', 'B'}, {kFontUpperCase, 'B', 'B'}, {kFontNoCaseConversion, 321, 321},
    };
    for (const Case& c : cases)
    {
        font.SetConvertCase(c.convert);
        EXPECT_EQ(c.index, font.CharacterToIndex(c.code)) << c.convert << " " << c.code;
    }
}

TEST(FontTest, DirectAndSortedTablesAnswerLookUps)
{
    FontHolder holder;
    Font& font = *holder.font;
    font.SetConvertCase(kFontDynamic);
    // The list mixes plain entries, a zero-width one, a code of 256, two records with the same
    // code and size, and one that exists only in style 1, so each look-up below has a single right
    // answer.
    std::vector<CharacterInfo> rects = {Glyph('a', 5),      Glyph('b', 0),      Glyph(256, 9),
                                        Glyph('a', 11, 32), Glyph('a', 13, 32), Glyph('c', 4, 0, 1)};
    rects[6 - 1].vert.x = 1;
    font.SetCharacterRects(rects);
    Rectf vert;
    Rectf uv;
    // Starts as true so that the later check proves the geometry call wrote it.
    bool flipped = true;
    EXPECT_TRUE(font.HasCharacterInTexture('a', 0, 0));
    EXPECT_FLOAT_EQ(5.0f, font.GetCharacterAdvance('a', 16, 0)); // own size maps to 0
    // A zero-width direct slot is absent, but its rectangles are still read.
    EXPECT_FALSE(font.HasCharacterInTexture('b', 0, 0));
    font.GetCharacterGeometry('b', 0, 0, vert, uv, flipped);
    EXPECT_FLOAT_EQ(-10.0f, vert.height);
    EXPECT_FALSE(flipped);
    EXPECT_TRUE(font.HasCharacterInTexture(256, 0, 0));
    EXPECT_FLOAT_EQ(11.0f, font.GetCharacterAdvance('a', 32, 0)); // first of two equal keys
    EXPECT_TRUE(font.HasCharacterInTexture('c', 0, 1));
    // A glyph present only in style 1 is not offered for style 0.
    EXPECT_FALSE(font.HasCharacterInTexture('c', 0, 0));
    EXPECT_FLOAT_EQ(0.0f, font.GetCharacterAdvance('z', 0, 0));
}

// The script glyph query: the record of a rendered glyph at its size and
// style; a glyph not rendered leaves the caller's record as it was.
TEST(FontTest, GlyphInfoIsGivenOnlyForRenderedGlyphs)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf");
    Font& font = *dynamic.font;
    CharacterInfo info;
    // A width no rendered glyph would have, so an untouched record can be told from a filled one.
    info.width = -7.0f;
    EXPECT_FALSE(font.GetCharacterInfo('W', 20, 0, info));
    EXPECT_FLOAT_EQ(-7.0f, info.width);
    ASSERT_TRUE(font.RequestCharactersInTexture(text_test::U16(u"Wi"), 2, 20, 0, {}));
    ASSERT_TRUE(font.GetCharacterInfo('W', 20, 0, info));
    CharacterInfo narrow;
    ASSERT_TRUE(font.GetCharacterInfo('i', 20, 0, narrow));
    EXPECT_GT(info.width, narrow.width);
    EXPECT_GT(narrow.width, 0.0f);
    EXPECT_FALSE(font.GetCharacterInfo('W', 20, 1, info)) << "bold was not rendered";
}

TEST(FontTest, GlyphWithoutIndexTakesItsListPosition)
{
    FontHolder holder;
    // Seven records carry index 1 and the last carries 0xFFFFFFFF, which means no index; sitting
    // at position 7, it is given index 7.
    std::vector<CharacterInfo> rects(8, Glyph(1, 1));
    rects[7].index = 0xFFFFFFFFu;
    rects[7].width = 6;
    holder.font->SetCharacterRects(rects);
    EXPECT_EQ(7u, holder.font->GetCharacterRects()[7].index);
    EXPECT_FLOAT_EQ(6.0f, holder.font->GetCharacterAdvance(7));
}

TEST(FontTest, StaticFontsRefuseSizeOverridesAndNames)
{
    FontHolder holder;
    holder.font->SetCharacterRects({Glyph('a', 5)});
    engine_test::ConsoleCapture console;
    // The override is reported but the look-up still answers, with the width of the only record.
    EXPECT_FLOAT_EQ(5.0f, holder.font->GetCharacterAdvance('a', 20, 0));
    EXPECT_TRUE(console.Contains("Font size and style overrides are only supported for dynamic fonts."));
    // Unlike the size override, the names are refused outright and the list stays empty.
    holder.font->SetFontNames({"DejaVu Sans"});
    EXPECT_TRUE(console.Contains("Font.names can only be set for dynamic fonts."));
    EXPECT_TRUE(holder.font->GetFontNames().empty());
}

TEST(FontTest, OldPixelScaleBecomesUnitQuadsAtAwake)
{
    FontHolder holder;
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    ASSERT_TRUE(texture->InitTexture(256, 16, kTexFormatAlpha8));
    holder.font->SetTexture(texture);
    holder.font->SetPixelScale(-0.5f);
    holder.font->SetCharacterRects({Glyph('a', 1)});
    holder.font->AwakeAfterLoad(kAwakeFromFile);
    // The negative scale is divided by the texture width and loses its sign: 0.5 / 256 =
    // 0.001953125, or 1/512. The quad becomes 512 by -512 whatever its old height was: -10 also
    // ends as -512, not -5120.
    EXPECT_FLOAT_EQ(0.001953125f, holder.font->GetPixelScale());
    const CharacterInfo& info = holder.font->GetCharacterRects()[0];
    EXPECT_FLOAT_EQ(512.0f, info.vert.width);
    EXPECT_FLOAT_EQ(-512.0f, info.vert.height);
    EXPECT_FLOAT_EQ(512.0f, info.width);
    DestroySingleObject(texture);
}

TEST(FontTest, StaticFontWrittenByTheDataBuilderAnswersLookUps)
{
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(kStaticFontDescription, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(builder.WriteFile("sharedassets0.assets", file, error)) << error;
    EXPECT_FALSE(file.empty());

    auto* built = static_cast<Font*>(builder.FindObject("sharedassets0.assets", 5));
    ASSERT_NE(nullptr, built);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*built, bytes);
    Font* font = ProduceObject<Font>(kMemFont);
    ReadObjectFromVector(*font, bytes);
    font->AwakeAfterLoad(kAwakeFromFile);
    // The description gives 12.7; the fraction is dropped, not rounded.
    EXPECT_EQ(12, font->GetFontSize());
    // 'a' converts to 'A' (65), index 33 after the start offset; advances carry the kerning factor.
    EXPECT_TRUE(font->HasCharacter('a'));
    // The width of 7 times the kerning factor 2 gives 14.
    EXPECT_FLOAT_EQ(14.0f, font->GetCharacterAdvance('a'));
    // Code 33 less the start offset 32 is index 1, whose width 3 doubles to 6.
    EXPECT_FLOAT_EQ(6.0f, font->GetCharacterAdvance(33)); // index -1 took position 1
    EXPECT_FLOAT_EQ(20.0f, font->GetLineSpacing());
    float kerning = 0;
    EXPECT_TRUE(font->GetKerningValues().Find(65, 86, kerning));
    EXPECT_FLOAT_EQ(-1.5f, kerning);

    // A second round trip keeps every byte (the index -1 was given its position once).
    std::vector<std::uint8_t> again;
    WriteObjectToVector(*font, again);
    Font* copy = ProduceObject<Font>(kMemFont);
    ReadObjectFromVector(*copy, again);
    std::vector<std::uint8_t> third;
    WriteObjectToVector(*copy, third);
    EXPECT_EQ(again, third);
    // Only the sizes are compared with the first bytes, because waking the font replaced the
    // missing index with a real one.
    EXPECT_EQ(bytes.size(), again.size());
    DestroySingleObject(copy);
    DestroySingleObject(font);
}

// Rendered glyphs are not kept in the written data, but the font file is, so a font read back can
// render them again once it wakes.
TEST(FontTest, DynamicFontComesBackWithoutGlyphs)
{
    text_test::DynamicFont dynamic("DejaVuSans.ttf");
    ASSERT_TRUE(dynamic.font->RequestCharactersInTexture(text_test::U16(u"Hi"), 2, 0, 0, {}));
    EXPECT_FALSE(dynamic.font->GetCharacterRects().empty());
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*dynamic.font, bytes);
    Font* read = ProduceObject<Font>(kMemFont);
    ReadObjectFromVector(*read, bytes);
    // Reading over a font with open faces closes them first; awake opens them on the new data.
    ReadObjectFromVector(*dynamic.font, bytes);
    // No faces may remain between reading and waking, since they would refer to the replaced font
    // data.
    EXPECT_TRUE(dynamic.font->GetFaces().empty());
    dynamic.font->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_TRUE(dynamic.font->RequestCharactersInTexture(text_test::U16(u"Hi"), 2, 0, 0, {}));
    EXPECT_TRUE(read->IsDynamic());
    EXPECT_TRUE(read->GetCharacterRects().empty());
    EXPECT_EQ(dynamic.font->GetFontData().size(), read->GetFontData().size());
    DestroySingleObject(read);
}

TEST(FontTest, FontMadeByScriptsIsAnEmptyStaticFont)
{
    Font* font = ProduceObject<Font>(kMemFont);
    // Reset supplies the defaults, and with no glyph records added every character look-up has to
    // come back empty.
    font->Reset();
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    EXPECT_FALSE(font->IsDynamic());
    EXPECT_FALSE(font->HasCharacter('a'));
    DestroySingleObject(font);
}
