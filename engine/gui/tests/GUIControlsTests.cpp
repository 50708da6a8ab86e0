/*
 * Checks button and toggle behaviour, the look drawn for each state, and how styles lay out and
 * measure content. Events reach the controls through the input queue or straight through Deliver,
 * and the receiver's function runs the controls for each one. The drawing hooks are replaced by
 * fakes that record their calls in globals, because lambdas used as plain function pointers cannot
 * capture. Tests must therefore clear those records before they count on them.
 */
#include "engine/gui/tests/GUITestSupport.h"

#include "engine/gui/GUIControls.h"
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvex::gui_test
{
namespace
{
// Every background quad the styles ask for.
std::vector<int> g_DrawnTextures;

// One button and one toggle, run in that order for each event, so in a repaint the first recorded
// texture is the button's and the last is the toggle's.
class GUIControlsTest : public GUIFixture
{
protected:
    void SetUp() override
    {
        GUIFixture::SetUp();
        g_DrawnTextures.clear();
        GUIDrawingHooks& hooks = GetGUIDrawingHooks();
        hooks.drawTexture = [](const Rectf&, int texture, const std::uint8_t*, int, int, int, int)
        { g_DrawnTextures.push_back(texture); };
        // Each state has its own number, so a recorded number tells which look was drawn. The fake
        // only records it, so no texture has to exist.
        style.states[GUIStyle::kNormal].background = 100;
        style.states[GUIStyle::kHover].background = 101;
        style.states[GUIStyle::kActive].background = 102;
        style.states[GUIStyle::kOnNormal].background = 104;
        receiver.onGUI = [this](GUIState& s)
        {
            if (DoGUIButton(s, rect, {}, style))
                ++clicks;
            toggle = DoGUIToggle(s, toggleRect, toggle, {}, style, s.GetControlID(7, kFocusKeyboard));
            // Read right after the toggle, when the last ID in the list is the toggle's own. Tests
            // need it to give the toggle keyboard focus.
            toggleID = s.currentIDList->entries.back().id;
        };
        Manager().AddNativeReceiver(receiver.AsReceiver());
    }
    void TearDown() override
    {
        // Empties the whole table, including hooks a single test added, so no fake reaches the
        // next test.
        GetGUIDrawingHooks() = {};
        GUIFixture::TearDown();
    }
    void Queue(int type, float x, float y) { GetInputEventQueue().Push(MakeEvent(type, x, y)); }

    TestReceiver receiver;
    GUIStyle style;
    Rectf rect{10, 10, 100, 30};
    Rectf toggleRect{10, 60, 100, 30};
    int clicks = 0;
    bool toggle = false;
    // Stays 0 until a first event has run the receiver.
    int toggleID = 0;
};

TEST_F(GUIControlsTest, ButtonClickThroughTheQueueConsumesItsEvents)
{
    // All three points lie in the button, which covers 10 to 110 across and 10 to 40 down.
    Queue(GUIInputEvent::kButtonPress, 20, 20);
    Queue(GUIInputEvent::kPointerMoved, 21, 20);
    Queue(GUIInputEvent::kButtonRelease, 25, 20);
    ProcessGUIInputEvents();
    EXPECT_EQ(clicks, 1);
    // The press and release were used and left; the move was never delivered.
    ASSERT_EQ(GetInputEventQueue().GetCount(), 1);
    EXPECT_EQ(GetInputEventQueue().At(0).type, GUIInputEvent::kPointerMoved);
    // The release must give up the hot control; one left set would keep the mouse tied to this
    // button.
    EXPECT_EQ(GetGUIHotState().hotControl, 0);
}

TEST_F(GUIControlsTest, PressDragOutReleaseRules)
{
    struct Case
    {
        const char* name;
        float pressY, releaseY;
        bool flips;
        int leftInQueue;
    };
    // The toggle covers 60 to 90 down, so 70 and 75 are inside and 300 is outside. A press inside
    // makes it hot, and it then uses the drag and the release wherever they happen, leaving 0
    // events. A press outside is used by nobody, so all 3 stay.
    const Case cases[] = {
        {"press and release inside", 70, 75, true, 0},
        {"press inside, drag out, release outside", 70, 300, false, 0},
        {"press outside, release inside", 300, 70, false, 3},
    };
    for (const Case& c : cases)
    {
        // The cases share the toggle and the queue, so both start fresh.
        toggle = false;
        GetInputEventQueue().Clear();
        Queue(GUIInputEvent::kButtonPress, 20, c.pressY);
        Queue(GUIInputEvent::kPointerDragged, 20, c.releaseY);
        Queue(GUIInputEvent::kButtonRelease, 20, c.releaseY);
        ProcessGUIInputEvents();
        EXPECT_EQ(toggle, c.flips) << c.name;
        EXPECT_EQ(GetInputEventQueue().GetCount(), c.leftInQueue) << c.name;
        EXPECT_EQ(GetGUIHotState().hotControl, 0) << c.name;
    }
}

TEST_F(GUIControlsTest, SpaceFlipsOnlyTheToggleWithKeyboardFocus)
{
    // This pass is here to run the receiver once, which fills in toggleID.
    Deliver(MakeEvent(GUIInputEvent::kLayoutPass));
    Manager().FocusRecord().keyboardControl = toggleID;
    EXPECT_EQ(Deliver(KeyEvent(32)), GUIInputEvent::kConsumed);
    EXPECT_TRUE(toggle);
    // An ID that is not the toggle's: the key must stay unused and the toggle as it was.
    Manager().FocusRecord().keyboardControl = toggleID + 1000;
    EXPECT_NE(Deliver(KeyEvent(32)), GUIInputEvent::kConsumed);
    EXPECT_TRUE(toggle);
}

TEST_F(GUIControlsTest, UnusedPressClearsKeyboardFocus)
{
    Manager().FocusRecord().keyboardControl = 55;
    // (500, 500) is outside both controls, so nothing uses the press and the focus is dropped. The
    // second press hits the button, which shows that the mouse-used flag follows the latest press.
    Deliver(MakeEvent(GUIInputEvent::kButtonPress, 500, 500));
    EXPECT_EQ(Manager().FocusRecord().keyboardControl, 0);
    EXPECT_FALSE(Manager().GetMouseUsed());
    Deliver(MakeEvent(GUIInputEvent::kButtonPress, 20, 20));
    EXPECT_TRUE(Manager().GetMouseUsed());
}

TEST_F(GUIControlsTest, RepaintDrawsNormalHoverAndActiveStates)
{
    // Not hovered: normal; hovered: hover; pressed and hovered: active. The toggle (off) shows normal.
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass, 500, 500));
    EXPECT_EQ(g_DrawnTextures, (std::vector<int>{100, 100}));
    g_DrawnTextures.clear();
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass, 20, 20));
    EXPECT_EQ(g_DrawnTextures.front(), 101);
    g_DrawnTextures.clear();
    // No release follows, so the button is still hot when the repaint comes.
    Deliver(MakeEvent(GUIInputEvent::kButtonPress, 20, 20));
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass, 20, 20));
    EXPECT_EQ(g_DrawnTextures.front(), 102);
    // A toggle that is on shows its on-normal look.
    toggle = true;
    g_DrawnTextures.clear();
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass, 500, 500));
    EXPECT_EQ(g_DrawnTextures.back(), 104);
}

TEST_F(GUIControlsTest, DisabledGUIDrawsNormalAndIgnoresClicks)
{
    // Replaces the fixture's receiver, so only the button is left and a repaint records a single
    // texture.
    receiver.onGUI = [this](GUIState& s)
    {
        s.enabled = 0;
        if (DoGUIButton(s, rect, {}, style))
            ++clicks;
    };
    Deliver(MakeEvent(GUIInputEvent::kButtonPress, 20, 20));
    Deliver(MakeEvent(GUIInputEvent::kButtonRelease, 20, 20));
    EXPECT_EQ(clicks, 0);
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass, 20, 20));
    // The mouse is over the button, yet the normal look (100) is drawn and not the hover one
    // (101). The list was not cleared after the press and release, so this also shows that they
    // drew nothing.
    EXPECT_EQ(g_DrawnTextures, (std::vector<int>{100}));
}

// The text the styles lay out to draw, and where they place it.
struct PreparedText
{
    std::u16string text;
    std::uint8_t color[4];
    float wrapWidth;
};
std::vector<PreparedText> g_PreparedTexts;
std::vector<std::pair<const void*, Rectf>> g_DrawnTexts;
int g_TextMeasures = 0;
// The size the fake lays every text out at; zero makes it answer that nothing is drawn.
Vector2f g_LaidOutSize;
// Only its address matters: drawText must be handed the very pointer that prepareText returned.
int g_PreparedHandle;

// Notes the request before deciding the answer, so a text that yields null still counts as
// prepared. The characters are copied because the records are read after the call has ended.
void* FakePrepareText(const GUIStyle&, const UTF16String& text, float wrapWidth, const std::uint8_t color[4],
                      Vector2f& size)
{
    PreparedText prepared{ToU16String(text), {color[0], color[1], color[2], color[3]}, wrapWidth};
    g_PreparedTexts.push_back(prepared);
    if (g_LaidOutSize.x == 0)
        return nullptr;
    size = g_LaidOutSize;
    return &g_PreparedHandle;
}

// Each text must be laid out once, in the state's colour, and then placed by the size that layout
// reported. For 40x10 in the button, x = 10 + (100 - 40) / 2 = 40 and y = 10 + (30 - 10) / 2 = 20.
// For 20x30, x = 50 and y = 10.
TEST_F(GUIControlsTest, DrawnTextIsLaidOutOnceInItsColourAndPlacedByThatSize)
{
    struct Case
    {
        const char* name;
        int imagePosition;
        Vector2f laidOut;
        std::size_t prepared;
        std::vector<std::pair<const void*, Rectf>> drawn;
    };
    const Case cases[] = {
        // Centred in the 100x30 button at (10, 10).
        {"text beside the image", 0, {40, 10}, 1, {{&g_PreparedHandle, Rectf{40, 20, 40, 10}}}},
        {"text only", 3, {20, 30}, 1, {{&g_PreparedHandle, Rectf{50, 10, 20, 30}}}},
        {"image only: no text at all", 2, {40, 10}, 0, {}},
        {"nothing to draw (no font)", 0, {}, 1, {}},
    };
    // These join the texture recorder from SetUp, which goes on noting backgrounds.
    GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    hooks.prepareText = &FakePrepareText;
    hooks.drawText = [](void* prepared, const Rectf& r) { g_DrawnTexts.emplace_back(prepared, r); };
    // Drawing has its size from the text it draws; a separate measure would lay the text out again.
    hooks.textSize = [](const GUIStyle&, const UTF16String&, float)
    {
        ++g_TextMeasures;
        return Vector2f{};
    };
    NativeGUIContent content;
    content.text = UTF16String("Go");
    style.alignment = 4;
    style.states[GUIStyle::kNormal].textColor = ColorRGBAf{1, 0, 0, 1};
    receiver.onGUI = [&](GUIState& s) { DoGUIButton(s, rect, content, style); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_PreparedTexts.clear();
        g_DrawnTexts.clear();
        g_TextMeasures = 0;
        g_LaidOutSize = c.laidOut;
        style.imagePosition = c.imagePosition;
        // The mouse is away from the button, so the normal state is drawn, the one given the red
        // text.
        Deliver(MakeEvent(GUIInputEvent::kRepaintPass, 500, 500));
        // Stops the test here on a mismatch, since the next checks read element 0.
        ASSERT_EQ(g_PreparedTexts.size(), c.prepared);
        if (c.prepared != 0)
        {
            EXPECT_EQ(g_PreparedTexts[0].text, u"Go");
            EXPECT_FLOAT_EQ(g_PreparedTexts[0].wrapWidth, 0);
            const std::uint8_t red[4] = {255, 0, 0, 255};
            EXPECT_TRUE(std::equal(red, red + 4, g_PreparedTexts[0].color));
        }
        EXPECT_EQ(g_DrawnTexts, c.drawn);
        EXPECT_EQ(g_TextMeasures, 0);
        // The background is drawn whatever becomes of the text.
        EXPECT_EQ(g_DrawnTextures.back(), 100);
    }
}

int g_StyleMeasures = 0;

// The one-measure form a wrapped label's layout request takes must give what the two separate measures give.
TEST(GUIStyleMeasureTest, OneTextMeasureGivesTheWidthRangeAndTheSizeOfTheTwoMeasures)
{
    GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    // There is no fixture here to clear the table, so the hooks are kept and put back at the end.
    const GUIDrawingHooks saved = hooks;
    hooks.textSize = [](const GUIStyle&, const UTF16String& text, float)
    {
        ++g_StyleMeasures;
        // 7 units a character and always 13 high, whatever the wrap width: "Go" measures 14x13.
        return Vector2f{7.0f * float(text.length()), 13};
    };
    hooks.lineHeight = [](const GUIStyle&) { return 11.0f; };
    // Only image 5 exists. For others the sizes are written as well, so the returned flag alone
    // says whether they count.
    hooks.textureSize = [](int texture, float& width, float& height)
    {
        width = 20;
        height = 30;
        return texture == 5;
    };
    struct Case
    {
        const char* name;
        const char* text;
        int image;
        int imagePosition;
        bool wordWrap;
        float fixedWidth, fixedHeight;
    };
    // The cases vary what feeds the result: the text, the image and its position, wrapping, and
    // fixed sizes. Expected values come from the two separate calls and not from written-out
    // numbers, so the test checks agreement, not the sizes themselves.
    const Case cases[] = {
        {"wrapped text", "A long caption", 0, 0, true, 0, 0},
        {"text under an image", "Go", 5, 1, true, 0, 0},
        {"text beside an image", "Go", 5, 0, false, 0, 0},
        {"image only", "Go", 5, 2, true, 0, 0},
        {"text only, image left out", "Go", 5, 3, true, 0, 0},
        {"no text", "", 0, 0, true, 0, 0},
        {"fixed width", "Go", 0, 0, true, 50, 0},
        {"fixed size", "Go", 0, 0, true, 50, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUIStyle style;
        style.imagePosition = c.imagePosition;
        style.wordWrap = c.wordWrap;
        style.fixedWidth = c.fixedWidth;
        style.fixedHeight = c.fixedHeight;
        style.offsets[GUIStyle::kPadding] = GUIRectOffset{3, 4, 1, 2};
        NativeGUIContent content;
        content.text = UTF16String(c.text);
        content.image = c.image;
        float min = 0, max = 0;
        CalcGUIStyleMinMaxWidth(style, content, min, max);
        const Vector2f size = CalcGUIStyleSize(style, content);
        // Reset after the two separate calls, so that only the combined one is counted.
        g_StyleMeasures = 0;
        // Start at -1 so that an output left unwritten does not pass for a width of 0.
        float oneMin = -1, oneMax = -1;
        const Vector2f oneSize = CalcGUIStyleWidthsAndSize(style, content, oneMin, oneMax);
        EXPECT_FLOAT_EQ(oneMin, min);
        EXPECT_FLOAT_EQ(oneMax, max);
        EXPECT_FLOAT_EQ(oneSize.x, size.x);
        EXPECT_FLOAT_EQ(oneSize.y, size.y);
        // An upper limit and not an exact count, because content without text to show may need no
        // measure at all.
        EXPECT_LE(g_StyleMeasures, 1);
    }
    hooks = saved;
}

TEST(GUIContentRectsTest, ImageBesideTextScalesToTheContentHeight)
{
    // A 64x64 image in a 40-pixel-high rect wide enough for both.
    const GUIContentRects r = CalcGUIContentRects({0, 0, 300, 40}, 64, 64, 50, 12, 0, 0, {0, 0});
    // The height decides the scale: 40 / 64 makes the image 40 wide. The text starts one pixel
    // after it, at 41, but the total width leaves that pixel out: 40 + 50 = 90.
    EXPECT_EQ(r.image, (Rectf{0, 0, 40, 40}));
    EXPECT_FLOAT_EQ(r.text.x, 41);
    EXPECT_FLOAT_EQ(r.width, 90);
}

} // namespace
} // namespace Orvex::gui_test
