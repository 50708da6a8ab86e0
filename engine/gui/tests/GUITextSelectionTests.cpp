/*
 * Draws a text field in a repaint pass and compares the white quads it produces with rectangles
 * worked out by hand. The drawing hooks are replaced: a fixed-pitch cursor function makes every
 * position predictable, and the texture hook records quads instead of drawing them. DrawField runs
 * one such repaint per call and adds to g_Quads, so a test that draws repeatedly has to empty the
 * list in between.
 */
#include "engine/gui/tests/GUITestSupport.h"

#include "engine/gui/GUIStyle.h"

#include <vector>

namespace Orvex::gui_test
{
namespace
{
// Only has to be the same value in both hooks: whiteTexture hands it out and drawTexture
// recognises white quads by it.
constexpr int kWhite = 7;
constexpr float kCharWidth = 10;
constexpr float kLineHeight = 12;

// Every white quad drawn: carets, selections, underlines.
std::vector<Rectf> g_Quads;

// Exact comparison works because the positions and sizes here are small whole numbers, which float
// holds without rounding.
bool SameRect(const Rectf& a, const Rectf& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A fixed-pitch layout: ten pixels a character, twelve a line, lines broken at line feeds.
Vector2f FixedPitchCursor(const GUIStyle&, const Rectf& rect, const UTF16String& text, float, int index)
{
    int line = 0, column = 0;
    for (int i = 0; i < index && i < text.length(); ++i)
    {
        if (text.data()[i] == '\n')
        {
            ++line;
            column = 0;
        }
        else
            ++column;
    }
    return {rect.x + kCharWidth * float(column), rect.y + kLineHeight * float(line)};
}

class GUITextSelectionTest : public GUIFixture
{
protected:
    void SetUp() override
    {
        GUIFixture::SetUp();
        g_Quads.clear();
        GUIDrawingHooks& hooks = GetGUIDrawingHooks();
        hooks.drawTexture = [](const Rectf& r, int texture, const std::uint8_t*, int, int, int, int)
        {
            if (texture == kWhite)
                g_Quads.push_back(r);
        };
        hooks.whiteTexture = [] { return kWhite; };
        hooks.lineHeight = [](const GUIStyle&) { return kLineHeight; };
        hooks.cursorPosition = &FixedPitchCursor;
    }
    void TearDown() override
    {
        // The hooks are global, so they are put back to their defaults for whatever runs next.
        GetGUIDrawingHooks() = {};
        GUIFixture::TearDown();
    }

    // One repaint drawing the focused field with the selection.
    void DrawField(const char* text, int first, int last, bool enabled = true)
    {
        NativeGUIContent content;
        content.text = UTF16String(text);
        GUITextSelection selection;
        selection.first = first;
        selection.last = last;
        selection.cursorColor = selection.selectionColor = {1, 1, 1, 1};
        TestReceiver receiver;
        receiver.onGUI = [&](GUIState& s)
        {
            s.enabled = enabled ? 1 : 0;
            DrawGUIStyleWithTextSelection(s, style, field, content, false, false, false, true, selection);
        };
        Manager().AddNativeReceiver(receiver.AsReceiver());
        Deliver(MakeEvent(GUIInputEvent::kRepaintPass));
        // The manager's entry points at the local receiver, so it must be gone before this
        // function returns.
        Manager().RemoveNativeReceiver(&receiver);
    }

    GUIStyle style;
    Rectf field{20, 30, 100, 60};
};

TEST_F(GUITextSelectionTest, SelectionsCaretsAndTheirQuads)
{
    struct Case
    {
        const char* what;
        const char* text;
        int first, last;
        std::vector<Rectf> quads;
    };
    // The field spans x 20 to 120. A selection's last quad is one pixel wider than its text: 1 to
    // 3 covers x 30 to 50 and gives width 21. Earlier lines run to the right edge, so starting at
    // x 40 gives 80. Index 10 is column 0 of the third line, where nothing is selected and no quad
    // is drawn. A caret after ten characters would stand at x 120 and is pulled back to 119 to
    // stay inside.
    const Case cases[] = {
        {"within a line", "aaaa\nbbbb\ncc", 1, 3, {{30, 30, 21, 12}}},
        {"backwards within a line", "aaaa\nbbbb\ncc", 3, 1, {{30, 30, 21, 12}}},
        {"over three lines", "aaaa\nbbbb\ncc", 2, 11, {{40, 30, 80, 12}, {20, 42, 100, 12}, {20, 54, 11, 12}}},
        {"ending at the left edge", "aaaa\nbbbb\ncc", 2, 10, {{40, 30, 80, 12}, {20, 42, 100, 12}}},
        {"a caret", "aaaa", 2, 2, {{40, 30, 1, 12}}},
        {"a caret after a text that fills the field", "aaaaaaaaaa", 10, 10, {{119, 30, 1, 12}}},
    };
    for (const Case& c : cases)
    {
        g_Quads.clear();
        DrawField(c.text, c.first, c.last);
        ASSERT_EQ(g_Quads.size(), c.quads.size()) << c.what;
        for (std::size_t i = 0; i < c.quads.size(); ++i)
            EXPECT_TRUE(SameRect(g_Quads[i], c.quads[i]))
                << c.what << " quad " << i << ": " << g_Quads[i].x << ", " << g_Quads[i].y << ", " << g_Quads[i].width
                << ", " << g_Quads[i].height;
    }
}

TEST_F(GUITextSelectionTest, DisabledFieldsDrawNoCaretAndScrolledOnesDrawItWhereTheTextIs)
{
    DrawField("aaaa", 2, 2, false);
    EXPECT_TRUE(g_Quads.empty());

    // A text field scrolled by 15 pixels moves its content left by as much and reports the clip offset.
    style.contentOffset = {-15, 0};
    style.clipOffset = {15, 0};
    NativeGUIContent content;
    content.text = UTF16String("aaaa");
    // The position asked for ignores the scroll and is 20 + 20 = 40, while the caret below is
    // drawn at 40 - 15 = 25, with the moved text.
    const Vector2f p = GetGUIStyleCursorPixelPosition(style, field, content, 2);
    EXPECT_EQ(p.x, field.x + 2 * kCharWidth);
    DrawField("aaaa", 2, 2);
    ASSERT_EQ(g_Quads.size(), 1u);
    EXPECT_TRUE(SameRect(g_Quads[0], {field.x + 2 * kCharWidth - 15, 30, 1, 12}));
}

} // namespace
} // namespace Orvex::gui_test
