/*
 * Checks which GUI events the emulated mouse produces from touches. The fixture swaps the event
 * sources for captureless lambdas over file globals, so a test sets gTouches or gTapCount, runs
 * Frame, and inspects gEvents. Frame feeds position, movement and held buttons, sends the events
 * and then ends the input frame.
 */
#include "engine/player/GUIMouseEvents.h"
#include "engine/player/InputManager.h"
#include "engine/player/tests/support/PlayerTestSupport.h"

#include "engine/core/managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace Orvex
{
namespace
{

std::vector<GUIInputEvent> gEvents;
int gTouches = 0;
int gTapCount = 1;

class GUIMouseEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gEvents.clear();
        gTouches = 0;
        gTapCount = 1;
        GUIMouseEventSources& sources = GetGUIMouseEventSources();
        sources.appendEvent = [](const GUIInputEvent& event) { gEvents.push_back(event); };
        sources.activeTouchCount = [] { return gTouches; };
        sources.touchTapCount = [](int) { return gTapCount; };
        sources.screenHeight = [] { return 480.0f; };
        // Held-button state outlives a single test, so it is cleared here; otherwise a button left
        // down by one test would hide the next test's press.
        ResetEmulatedMouseButtons();
        m_Input = ProduceObject<InputManager>();
        SetManagerPtrInContext(kInputManager, m_Input);
    }
    void TearDown() override
    {
        // The sources are shared by the process, so the default ones are put back for whatever
        // runs next.
        GetGUIMouseEventSources() = GUIMouseEventSources{};
        DestroySingleObject(m_Input);
    }

    // One frame of the emulated mouse: position, movement since last frame, held buttons.
    void Frame(float x, float y, float dx, float dy, bool b0, bool b1 = false, bool b2 = false)
    {
        // Cleared first, so gEvents holds just the events of the latest frame.
        gEvents.clear();
        m_Input->SetMousePosition({x, y});
        m_Input->SetMouseDelta({dx, dy});
        SendEmulatedMouseEvents(b0, b1, b2);
        m_Input->NextFrame();
    }

    InputManager* m_Input = nullptr;
};

TEST_F(GUIMouseEventsTest, StillFingerGivesOneMouseDown)
{
    gTouches = 1;
    Frame(100, 80, 0, 0, true);
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0].type, GUIInputEvent::kButtonPress);
    EXPECT_EQ(gEvents[0].button, 0);
    // Input counts y from the bottom and events from the top: with a screen height of 480, y 80
    // becomes 480 - 80 = 400.
    EXPECT_EQ(gEvents[0].mousePosition[0], 100);
    EXPECT_EQ(gEvents[0].mousePosition[1], 400); // top-left origin
    EXPECT_EQ(gEvents[0].pressure, 1.0f);
    EXPECT_EQ(gEvents[0].clickCount, 1);
}

TEST_F(GUIMouseEventsTest, LiftGivesUpAtTheTouchThenFarAway)
{
    Frame(100, 80, 0, 0, true);
    // The lift yields two releases in this order: one where the finger was, then one at FLT_MAX.
    // The jump between them is not reported as movement, so the second delta stays 0.
    Frame(100, 80, 0, 0, false);
    ASSERT_EQ(gEvents.size(), 2u);
    EXPECT_EQ(gEvents[0].type, GUIInputEvent::kButtonRelease);
    EXPECT_EQ(gEvents[0].mousePosition[1], 400);
    EXPECT_EQ(gEvents[1].type, GUIInputEvent::kButtonRelease);
    EXPECT_EQ(gEvents[1].button, 0);
    EXPECT_EQ(gEvents[1].mousePosition[0], FLT_MAX);
    EXPECT_EQ(gEvents[1].mousePosition[1], FLT_MAX);
    EXPECT_EQ(gEvents[1].delta[0], 0.0f);
}

TEST_F(GUIMouseEventsTest, DragsOfOneAndTwoFingers)
{
    Frame(10, 10, 0, 0, true);
    Frame(15, 10, 5, 0, true); // one finger dragging
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0].type, GUIInputEvent::kPointerDragged);
    EXPECT_EQ(gEvents[0].button, 0);
    EXPECT_EQ(gEvents[0].delta[0], 5.0f);

    Frame(20, 10, 5, 0, true, true); // a second finger lands: drag, then its press
    ASSERT_EQ(gEvents.size(), 2u);
    EXPECT_EQ(gEvents[0].type, GUIInputEvent::kPointerDragged);
    EXPECT_EQ(gEvents[1].type, GUIInputEvent::kButtonPress);
    EXPECT_EQ(gEvents[1].button, 1);

    Frame(25, 10, 5, 0, true, true, true); // both stay; a third changes nothing
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0].type, GUIInputEvent::kPointerDragged);
    // The drag now carries button 1, where the one-finger drag carried button 0.
    EXPECT_EQ(gEvents[0].button, 1);

    // All buttons go up in the same frame as the movement. The move comes first; the lower bound
    // on the count leaves room for release events after it.
    Frame(25, 10, 3, 0, false, false, false); // moving without buttons
    ASSERT_GE(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0].type, GUIInputEvent::kPointerMoved);
}

TEST_F(GUIMouseEventsTest, DoubleTapReportsClickCountTwo)
{
    gTouches = 1;
    Frame(50, 50, 0, 0, true);
    Frame(50, 50, 0, 0, false);
    // Raised only before the second press, since the click count is taken from the tap count
    // source.
    gTapCount = 2;
    Frame(50, 50, 0, 0, true);
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0].clickCount, 2);
}

} // namespace

} // namespace Orvex
