/*
 * Tests the rich text parser, which turns markup into a list of format changes with a position, a
 * length, flags and values. Most tests go through ParseRichText; colours and the reading of a
 * single value are also checked directly. Markup that does not nest properly yields no records at
 * all, so an empty list means that the text is shown as it stands.
 */
#include "engine/text/RichText.h"
#include "engine/text/tests/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex;

namespace
{
std::vector<TextFormatChange> Parse(const std::u16string& text, float scale = 1.0f)
{
    return ParseRichText(text_test::U16(text.c_str()), static_cast<int>(text.size()), scale);
}

// Packs red into the lowest byte and alpha into the highest, the layout of the parsed colours:
// opaque red is 0xFF0000FF.
std::uint32_t Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}
} // namespace

TEST(RichTextTest, MarkupThatIsNotWellNestedIsPlainText)
{
    // In turn: crossed tags, a missing end tag, two unknown names, an end tag without a start, and
    // a known tag that is never closed.
    const std::u16string plain[] = {u"<b>x</i>", u"<b>x", u"<bold>x</bold>", u"<x=1>", u"x</b>", u"<material=9>"};
    for (const std::u16string& text : plain)
        EXPECT_TRUE(Parse(text).empty()) << std::string(text.begin(), text.end());
}

TEST(RichTextTest, TagsBecomeRecordsInTextOrder)
{
    // Tag names match in either case. The opening tag covers characters 1 to 3, c is character 4,
    // and the closing tag covers 5 to 8.
    const auto changes = Parse(u"a<B>c</b>");
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(1, changes[0].position);
    EXPECT_EQ(3, changes[0].length);
    EXPECT_EQ(std::uint32_t(kFormatBold), changes[0].flags);
    EXPECT_EQ(5, changes[1].position);
    EXPECT_EQ(4, changes[1].length);
    EXPECT_EQ(std::uint32_t(kFormatBold | kFormatClosing), changes[1].flags);
}

TEST(RichTextTest, ColoursFromDigitsAndNames)
{
    struct Case
    {
        const char* value;
        std::uint32_t rgba;
    };
    // Three or four digits are doubled, so #ff00 is red 255, green 255, blue 0, alpha 0. A digit
    // count that fits no form, such as five, gives opaque white, and so does an unknown name.
    const Case cases[] = {
        {"#f00", Rgba(255, 0, 0, 255)},
        {"#ff0000", Rgba(255, 0, 0, 255)},
        {"red", Rgba(255, 0, 0, 255)},
        {"RED", Rgba(255, 0, 0, 255)},
        {"#ff000080", Rgba(255, 0, 0, 128)},
        {"#ff00", Rgba(255, 255, 0, 0)},
        {"#ff000", Rgba(255, 255, 255, 255)},
        {"nocolour", 0xFFFFFFFFu},
        {"lightblue", Rgba(0xAD, 0xD8, 0xE6, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rgba, ParseRichTextColor(c.value)) << c.value;
    const auto quoted = Parse(u"<color='#ff0000'>x</color>");
    ASSERT_EQ(2u, quoted.size());
    EXPECT_EQ(Rgba(255, 0, 0, 255), quoted[0].color);
}

TEST(RichTextTest, SizesAreScaledExceptInQuads)
{
    auto changes = Parse(u"<size=20>x</size>", 1.5f);
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(30, changes[0].size);
    // A size tag without a value is still a valid tag; its size is 0.
    changes = Parse(u"<size>x</size>");
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(0, changes[0].size);
    changes = Parse(u"<quad material=1 size=20 x=0.5 y=0 width=0.5 height=1>", 1.5f);
    // A quad has no end tag. The parser adds a closing record of length 0 itself, so that openings
    // and closings still pair up.
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(20, changes[0].size);
    EXPECT_EQ(1, changes[0].material);
    EXPECT_FLOAT_EQ(0.5f, changes[0].quadX);
    EXPECT_FLOAT_EQ(0.5f, changes[0].quadWidth);
    EXPECT_EQ(0, changes[1].length);
    EXPECT_EQ(std::uint32_t(kFormatQuad | kFormatSize | kFormatMaterial | kFormatClosing), changes[1].flags);
}

TEST(RichTextTest, SizesOutsideTheIntRangeSaturate)
{
    const struct
    {
        const char16_t* text;
        float scale;
        int size;
    } cases[] = {
        {u"<size=2400000000>x</size>", 1.0f, 2147483647},
        {u"<size=-2400000000>x</size>", 1.0f, -2147483647 - 1},
        {u"<size=99999999999999999999>x</size>", 1.0f, 2147483647},
        {u"<size=2000000000>x</size>", 4.0f, 2147483647},
        {u"<size=-2000000000>x</size>", 4.0f, -2147483647 - 1},
    };
    for (const auto& c : cases)
    {
        const auto changes = Parse(c.text, c.scale);
        ASSERT_EQ(2u, changes.size());
        EXPECT_EQ(c.size, changes[0].size);
    }
}

TEST(RichTextTest, BoldWithAValueEndsAtTheEqualsSign)
{
    const auto changes = Parse(u"<b=1>x</b>");
    ASSERT_EQ(2u, changes.size());
    // The record covers just "<b=", three of the tag's five characters.
    EXPECT_EQ(3, changes[0].length);
}

TEST(RichTextTest, ValueRunningToTheEndOfTheTextReachesPastIt)
{
    // Position 6 is the equals sign; the value starts behind it.
    int position = 6;
    const std::u16string text = u"<color=red";
    EXPECT_EQ("red", ReadRichTextValue(text_test::U16(text.c_str()), static_cast<int>(text.size()), position, false));
    // With no closing bracket the position ends at 10, the text's length, so a caller must check
    // it before reading a character there.
    EXPECT_EQ(10, position);
}
