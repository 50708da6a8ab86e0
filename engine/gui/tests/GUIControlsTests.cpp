#include "engine/gui/tests/GUITestSupport.h"

#include "engine/gui/GUIControls.h"
#include "engine/gui/GUIStyle.h"

#include <vector>

namespace Orvex::gui_test
{
namespace
{
// Every background quad the styles ask for.
std::vector<int> g_DrawnTextures;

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
        style.states[GUIStyle::kNormal].background = 100;
        style.states[GUIStyle::kHover].background = 101;
        style.states[GUIStyle::kActive].background = 102;
        style.states[GUIStyle::kOnNormal].background = 104;
        receiver.onGUI = [this](GUIState& s)
        {
            if (DoGUIButton(s, rect, {}, style))
                ++clicks;
            toggle = DoGUIToggle(s, toggleRect, toggle, {}, style, s.GetControlID(7, kFocusKeyboard));
            toggleID = s.currentIDList->entries.back().id;
        };
        Manager().AddNativeReceiver(receiver.AsReceiver());
    }
    void TearDown() override
    {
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
    int toggleID = 0;
};

TEST_F(GUIControlsTest, ButtonClickThroughTheQueueConsumesItsEvents)
{
    Queue(GUIInputEvent::kButtonPress, 20, 20);
    Queue(GUIInputEvent::kPointerMoved, 21, 20);
    Queue(GUIInputEvent::kButtonRelease, 25, 20);
    ProcessGUIInputEvents();
    EXPECT_EQ(clicks, 1);
    // The press and release were used and left; the move was never delivered.
    ASSERT_EQ(GetInputEventQueue().GetCount(), 1);
    EXPECT_EQ(GetInputEventQueue().At(0).type, GUIInputEvent::kPointerMoved);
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
    const Case cases[] = {
        {"press and release inside", 70, 75, true, 0},
        {"press inside, drag out, release outside", 70, 300, false, 0},
        {"press outside, release inside", 300, 70, false, 3},
    };
    for (const Case& c : cases)
    {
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
    Deliver(MakeEvent(GUIInputEvent::kLayoutPass));
    Manager().FocusRecord().keyboardControl = toggleID;
    EXPECT_EQ(Deliver(KeyEvent(32)), GUIInputEvent::kConsumed);
    EXPECT_TRUE(toggle);
    Manager().FocusRecord().keyboardControl = toggleID + 1000;
    EXPECT_NE(Deliver(KeyEvent(32)), GUIInputEvent::kConsumed);
    EXPECT_TRUE(toggle);
}

TEST_F(GUIControlsTest, UnusedPressClearsKeyboardFocus)
{
    Manager().FocusRecord().keyboardControl = 55;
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
    EXPECT_EQ(g_DrawnTextures, (std::vector<int>{100}));
}

TEST(GUIContentRectsTest, ImageBesideTextScalesToTheContentHeight)
{
    // A 64x64 image in a 40-pixel-high rect wide enough for both.
    const GUIContentRects r = CalcGUIContentRects({0, 0, 300, 40}, 64, 64, 50, 12, 0, 0, {0, 0});
    EXPECT_EQ(r.image, (Rectf{0, 0, 40, 40}));
    EXPECT_FLOAT_EQ(r.text.x, 41);
    EXPECT_FLOAT_EQ(r.width, 90);
}

} // namespace
} // namespace Orvex::gui_test
