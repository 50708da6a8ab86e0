/*
 * Tests text layout at two levels. NativeTextGenerator takes a string, a font and settings and
 * fills vertices, characters and lines; TextLayout is the engine driven directly, so that line
 * starts, cursor positions and index lists can be inspected. The font is monospaced, so expected
 * positions are plain multiples of one advance. Most lines are 20 high, the font's size, and y
 * grows downwards.
 */
#include "engine/text/NativeTextGenerator.h"
#include "engine/text/TextLayout.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orvex;

namespace
{
// Stands for a box without an edge: nothing wraps and nothing is cut.
constexpr float kUnlimited = std::numeric_limits<float>::max();

// Lays out a text in its constructor and keeps the results for the checks. Prepare has to come
// before Run.
struct Layout
{
    Layout(Font& font, const char* text, float width, float height, bool keepGoing = false, int alignment = 0)
    {
        TextLayoutSettings settings;
        settings.text = UTF16String(text);
        settings.font = &font;
        settings.fontSize = 20;
        settings.width = width;
        settings.height = height;
        settings.pixelCorrect = true;
        settings.keepGoing = keepGoing;
        settings.alignment = alignment;
        layout = std::make_unique<TextLayout>(settings, vertices);
        prepared = layout->Prepare();
        fits = layout->Run();
    }
    // Declared before the layout, which is given this vector: members are destroyed in reverse
    // order, so the vertices outlive it.
    std::vector<UIVertex> vertices;
    std::unique_ptr<TextLayout> layout;
    bool prepared = false;
    bool fits = false;
};

class TextGeneratorTest : public ::testing::Test
{
protected:
    // Monospaced: every advance at size 20 is the same.
    text_test::DynamicFont mono{"DejaVuSansMono.ttf", 20};
    float Advance() const
    {
        // The glyph is requested first so that the font has it at this size when its advance is
        // read.
        mono.font->RequestCharactersInTexture(text_test::U16(u"a"), 1, 20, 0, {});
        return mono.font->GetCharacterAdvance('a', 20, 0);
    }
};
} // namespace

TEST_F(TextGeneratorTest, EmptyTextIsOneLineOfOneNothingQuad)
{
    NativeTextGenerator generator;
    TextGenerationSettings settings;
    settings.width = 100;
    settings.height = 100;
    generator.Populate("", mono.font, settings);
    ASSERT_TRUE(generator.valid);
    // Even without text there is one quad, one character entry and one line, which gives a cursor
    // a place and a height.
    EXPECT_EQ(4, generator.vertexCount);
    EXPECT_EQ(1u, generator.characters.size());
    ASSERT_EQ(1u, generator.lines.size());
    EXPECT_EQ(20, generator.lines[0].height);
}

TEST_F(TextGeneratorTest, NoFontLeavesTheGeneratorInvalid)
{
    NativeTextGenerator generator;
    generator.Populate("x", nullptr, TextGenerationSettings());
    EXPECT_FALSE(generator.valid);
}

TEST_F(TextGeneratorTest, BestFitSearchesDownToTheLargestSizeThatFits)
{
    // Line height equals the size: a box 23.5 high holds one line up to size 23.
    NativeTextGenerator generator;
    TextGenerationSettings settings;
    settings.fontSize = 40;
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 40;
    // So wide that only the height decides which sizes fit.
    settings.width = 1000;
    settings.height = 23.5f;
    generator.Populate("Fit", mono.font, settings);
    // After 40 fails, the range from 10 to 40 is halved: 25 is too tall, 17, 21 and 23 fit, 24 is
    // too tall. The last try was a failure, so 23 is laid out once more to leave its result in the
    // generator.
    EXPECT_EQ((std::vector<int>{40, 25, 17, 21, 23, 24, 23}), generator.triedSizes);
    EXPECT_EQ(23, generator.fontSizeUsedForBestFit);
}

TEST_F(TextGeneratorTest, WordsWrapBeforeTheWordThatPassesTheEdge)
{
    const float a = Advance();
    // Five advances hold "aaa b". The second b would still fit nowhere, so the word moves down as
    // a unit and the line starts at character 4.
    Layout words(*mono.font, "aaa bbb", a * 5, kUnlimited);
    EXPECT_EQ((std::vector<int>{0, 4}), words.layout->GetLineStarts());
    EXPECT_FLOAT_EQ(0.0f, words.layout->GetCursorPositions()[4].x);
    EXPECT_FLOAT_EQ(20.0f, words.layout->GetCursorPositions()[4].y);
    // One word longer than the line breaks before the character that passes the edge.
    Layout word(*mono.font, "abcdefgh", a * 4 + 2, kUnlimited);
    EXPECT_EQ((std::vector<int>{0, 4}), word.layout->GetLineStarts());
}

TEST_F(TextGeneratorTest, TrailingSpacesDoNotCountForAlignment)
{
    const float a = Advance();
    Layout right(*mono.font, "ab  ", kUnlimited, kUnlimited, false, 2);
    // Right aligned: the line ends at x = 0 without its spaces.
    EXPECT_FLOAT_EQ(-2 * a, right.layout->GetCursorPositions()[0].x);
}

TEST_F(TextGeneratorTest, TabsMoveToTheNextStopOrBreakTheLine)
{
    const float a = Advance();
    Layout tab(*mono.font, "\tx", kUnlimited, kUnlimited);
    // The first tab stop lies four advances from the line's start.
    EXPECT_FLOAT_EQ(4 * a, tab.layout->GetCursorPositions()[1].x);
    // The tab begins at two advances and would reach the stop at four, past the edge at three. It
    // breaks the line instead, and x opens the next one.
    Layout wrapping(*mono.font, "ab\tx", a * 3, kUnlimited);
    EXPECT_FLOAT_EQ(0.0f, wrapping.layout->GetCursorPositions()[3].x);
    EXPECT_EQ((std::vector<int>{0, 3}), wrapping.layout->GetLineStarts());
}

TEST_F(TextGeneratorTest, BoxHeightCutsTheTextUnlessAskedToGoOn)
{
    NativeTextGenerator generator;
    TextGenerationSettings settings;
    settings.width = 1000;
    // Two lines take 40 and fit; the third would end at 60.
    settings.height = 45;
    generator.Populate("one\ntwo\nthree", mono.font, settings);
    EXPECT_EQ(2u, generator.lines.size());
    settings.generateOutOfBounds = true;
    generator.Populate("one\ntwo\nthree", mono.font, settings);
    EXPECT_EQ(3u, generator.lines.size());
    Layout cut(*mono.font, "one\ntwo\nthree", 1000, 45);
    EXPECT_FALSE(cut.fits);
    Layout goOn(*mono.font, "one\ntwo\nthree", 1000, 45, true);
    // Going on past the edge changes what is laid out, not the answer: the text still does not
    // fit.
    EXPECT_FALSE(goOn.fits);
}

TEST_F(TextGeneratorTest, BoxLowerThanOneLineGivesNoVertices)
{
    NativeTextGenerator generator;
    TextGenerationSettings settings;
    settings.width = 1000;
    settings.height = 5;
    // Set on purpose: when not even the first line fits, this flag does not bring the text back.
    settings.generateOutOfBounds = true;
    generator.Populate("text", mono.font, settings);
    EXPECT_EQ(0, generator.vertexCount);
}

TEST_F(TextGeneratorTest, TagsGetNothingQuadsAndBoldReachesTheFont)
{
    Layout bold(*mono.font, "a<b>c</b>", kUnlimited, kUnlimited);
    // a, seven tag units at the pen, c: c's quad has triangles, the tags' do not.
    EXPECT_EQ(10 * 4, bold.layout->GetVertexCount());
    EXPECT_EQ(12u, bold.layout->GetIndices(0).size());
    // Style 1 is bold: the tag must make the layout ask the font for the bold glyph.
    EXPECT_TRUE(mono.font->HasCharacterInTexture('c', 20, 1));
}

TEST_F(TextGeneratorTest, MaterialsOutOfRangeWarnAndUseTheFirstList)
{
    engine_test::ConsoleCapture console;
    Layout quad(*mono.font, "<quad material=1 size=20 x=0.5 y=0 width=0.5 height=1>", kUnlimited, kUnlimited);
    // Material 1 needs lists 0 and 1, though the quad's two triangles are all in list 1.
    EXPECT_EQ(2, quad.layout->GetIndexListsInUse());
    EXPECT_EQ(6u, quad.layout->GetIndices(1).size());
    Layout nine(*mono.font, "<material=9>x</material>", kUnlimited, kUnlimited);
    EXPECT_TRUE(console.Contains("Only 8 materials are allowed per TextMesh."));
    EXPECT_EQ(1, nine.layout->GetIndexListsInUse());
    // Drops the warning from the layout above, which would otherwise satisfy the search below.
    console.Clear();
    Layout unclosed(*mono.font, "<material=9>", kUnlimited, kUnlimited);
    // Without its end tag the markup is plain text, so its material number is never looked at.
    EXPECT_FALSE(console.Contains("materials"));
}
