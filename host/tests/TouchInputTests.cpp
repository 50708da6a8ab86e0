// The touch table's phase rules, stale and surplus touches, the emulated
// mouse and the game controllers' joystick keys and axes.

#include "engine/core/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/ScreenManager.h"
#include "host/input/GameControllers.h"
#include "host/input/TouchInput.h"
#include "platform/uikit/InputEvents.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
class TouchInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Input = ProduceObject<InputManager>();
        SetManagerPtrInContext(kInputManager, m_Input);
        GetScreenManager().SetScreenSize(320, 200);
        SetMainTouchView(&m_View);
        ResetTouchSlots();
        EmulateMouseFromTouches(); // forgets the last test's buttons
    }
    void TearDown() override
    {
        ForgetGameControllers();
        SetMainTouchView(nullptr);
        SetManagerPtrInContext(kInputManager, nullptr);
        DestroySingleObject(m_Input);
    }

    // One platform callback with one touch; `all` lists the touches still reported.
    void Touch(std::uint64_t id, TouchPhase phase, float x, float y, std::vector<std::uint64_t> all, float px = -1,
               float py = -1)
    {
        TouchEventRecord record{id, &m_View, phase, x, y, px < 0 ? x : px, py < 0 ? y : py, m_Time, 1};
        m_Time += 0.01;
        UpdateTouchSlots(&record, 1, all.data(), static_cast<int>(all.size()));
    }
    // Ends the frame's collection; what scripts see in the next frame.
    std::vector<ScriptTouch> Frame()
    {
        ResolveTouchPhases();
        std::vector<ScriptTouch> touches(GetTouchCount());
        for (int i = 0; i < GetTouchCount(); ++i)
            EXPECT_TRUE(GetTouchAtIndex(i, touches[i]));
        m_Input->NextFrame();
        return touches;
    }

    TouchView m_View{160, 100};
    InputManager* m_Input = nullptr;
    double m_Time = 1;
};

TEST_F(TouchInputTest, TapBetweenFramesIsBeganThenEndedThenGone)
{
    Touch(7, kTouchBegan, 40, 50, {7});
    Touch(7, kTouchEnded, 80, 50, {7}, 40, 50);
    std::vector<ScriptTouch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, kTouchBegan);
    EXPECT_FLOAT_EQ(touches[0].positionX, 160); // 80 of 160 points on a 320-pixel screen
    EXPECT_FLOAT_EQ(touches[0].positionY, 100); // origin bottom left
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, kTouchEnded);
    EXPECT_FLOAT_EQ(touches[0].deltaX, 0);
    EXPECT_TRUE(Frame().empty());
}

// A main view of another shape than the screen (a resized window) shows the
// picture at its own shape between bars: touches are measured in the picture.
TEST_F(TouchInputTest, AMainViewOfAnotherShapeMeasuresTouchesInThePictureBetweenItsBars)
{
    m_View = {240, 100}; // the 320x200 picture fills 160x100 of it, 40 points of bar each side
    struct Case
    {
        float x, y;
        float screenX, screenY;
    } cases[] = {
        {120, 50, 160, 100}, // the middle
        {40, 100, 0, 0},     // the picture's bottom left corner
        {200, 0, 320, 200},  // its top right corner
        {20, 50, -40, 100},  // in the left bar: off the screen
    };
    std::uint64_t id = 1;
    for (const Case& c : cases)
    {
        Touch(id, kTouchBegan, c.x, c.y, {id});
        std::vector<ScriptTouch> touches = Frame();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_FLOAT_EQ(touches[0].positionX, c.screenX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(touches[0].positionY, c.screenY) << c.x << "," << c.y;
        Touch(id, kTouchEnded, c.x, c.y, {id});
        Frame();
        Frame();
        ++id;
    }
}

TEST_F(TouchInputTest, MovesSumAndAStillFingerIsStationary)
{
    Touch(1, kTouchBegan, 10, 10, {1});
    Frame();
    Touch(1, kTouchMoved, 20, 10, {1}, 10, 10);
    Touch(1, kTouchMoved, 30, 10, {1}, 20, 10);
    std::vector<ScriptTouch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, kTouchMoved);
    EXPECT_FLOAT_EQ(touches[0].deltaX, 40); // 20 points, both moves
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, kTouchStationary);
    EXPECT_FLOAT_EQ(touches[0].deltaX, 0);
}

TEST_F(TouchInputTest, ATouchThePlatformStopsReportingIsCanceledAsStale)
{
    engine_test::ConsoleCapture console;
    Touch(1, kTouchBegan, 10, 10, {1});
    Frame();
    Touch(2, kTouchBegan, 20, 20, {2}); // touch 1 is no longer reported
    EXPECT_TRUE(console.Contains("Stale touch detected!"));
    EXPECT_EQ(GetActiveTouchCount(), 1); // cancelled: no longer live
    // Its frame stamp stays, so scripts are not shown the cancel; its slot frees at the next callback.
    const std::vector<ScriptTouch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[0].phase, kTouchBegan);
}

TEST_F(TouchInputTest, ASeventeenthFingerIsIgnored)
{
    std::vector<std::uint64_t> all;
    for (std::uint64_t id = 100; id < 117; ++id)
    {
        all.push_back(id);
        Touch(id, kTouchBegan, 5, 5, all);
    }
    const std::vector<ScriptTouch> touches = Frame();
    ASSERT_EQ(touches.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(touches[i].fingerId, i);
}

TEST_F(TouchInputTest, IgnoredViewsTakeNoSlotAndSelectorOneMeasuresInTheMainView)
{
    TouchView banner{40, 20, 100, 50};
    ExcludeViewFromTouches(&banner, 0);
    TouchEventRecord onBanner{9, &banner, kTouchBegan, 5, 5, 5, 5, 1, 1};
    std::uint64_t all[] = {9};
    UpdateTouchSlots(&onBanner, 1, all, 1);
    EXPECT_TRUE(Frame().empty());

    ExcludeViewFromTouches(&banner, 1);
    onBanner.touch = 10;
    all[0] = 10;
    UpdateTouchSlots(&onBanner, 1, all, 1);
    const std::vector<ScriptTouch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FLOAT_EQ(touches[0].rawPositionX, 105);
    EXPECT_FLOAT_EQ(touches[0].positionX, 105.0f / 160 * 320);
    RemoveTouchExclusion(&banner);
}

TEST_F(TouchInputTest, MouseButtonsFollowLiveTouchesAndSitAtTheirMean)
{
    const int mouse0 = KeyNameToCode("mouse 0");
    Touch(1, kTouchBegan, 0, 0, {1});
    Touch(2, kTouchBegan, 80, 0, {1, 2});
    Touch(3, kTouchBegan, 160, 100, {1, 2, 3});
    ResolveTouchPhases();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_Input->GetKey(mouse0 + i)) << i;
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, (0 + 160 + 320) / 3.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().y, (200 + 200 + 0) / 3.0f);
    m_Input->NextFrame();

    Touch(2, kTouchEnded, 80, 0, {1, 2, 3});
    ResolveTouchPhases();
    EXPECT_TRUE(m_Input->GetKey(mouse0));
    EXPECT_TRUE(m_Input->GetKey(mouse0 + 1));
    EXPECT_FALSE(m_Input->GetKey(mouse0 + 2));
    EXPECT_TRUE(m_Input->GetKeyUp(mouse0 + 2));
}

class FakeControllers : public platform::uikit::GameControllerSource
{
public:
    int Count() const override { return static_cast<int>(states.size()); }
    platform::uikit::GameControllerState Sample(int index) override
    {
        platform::uikit::GameControllerState state = states[index];
        states[index].pausePresses = 0;
        return state;
    }
    std::vector<platform::uikit::GameControllerState> states;
};

TEST_F(TouchInputTest, ControllersPressJoystickKeysAndMoveAxes)
{
    FakeControllers controllers;
    controllers.states.resize(2);
    controllers.states[0].a = true;
    controllers.states[0].leftY = 0.5f;
    controllers.states[0].pausePresses = 1;
    controllers.states[1].pausePresses = 2; // pressed twice: flipped back, no press seen
    DiscoverGameControllers(&controllers);
    ResolveTouchPhases();
    EXPECT_TRUE(m_Input->GetKey(KeyNameToCode("joystick 1 button 14")));
    EXPECT_FALSE(m_Input->GetKey(KeyNameToCode("joystick 2 button 14")));
    // Set down by the first controller and up by the second, in every frame.
    EXPECT_TRUE(m_Input->GetKeyDown(KeyNameToCode("joystick button 14")));
    EXPECT_TRUE(m_Input->GetKeyUp(KeyNameToCode("joystick button 14")));
    EXPECT_FLOAT_EQ(m_Input->GetJoystickPosition(1, 1), -0.5f);
    EXPECT_TRUE(m_Input->GetKey(KeyNameToCode("joystick 1 button 0")));
    EXPECT_FALSE(m_Input->GetKey(KeyNameToCode("joystick 2 button 0")));
    m_Input->NextFrame();
    ResolveTouchPhases();
    EXPECT_FALSE(m_Input->GetKey(KeyNameToCode("joystick 1 button 0"))); // one frame per press
}

TEST_F(TouchInputTest, AGamepadReportsItsDpadAsAxesAndButtons)
{
    FakeControllers controllers;
    controllers.states.resize(1);
    controllers.states[0].extended = false;
    controllers.states[0].dpadUp = true;
    controllers.states[0].dpadRight = true;
    DiscoverGameControllers(&controllers);
    ResolveTouchPhases();
    EXPECT_FLOAT_EQ(m_Input->GetJoystickPosition(1, 0), 1);
    EXPECT_FLOAT_EQ(m_Input->GetJoystickPosition(1, 1), -1);
    EXPECT_TRUE(m_Input->GetKey(KeyNameToCode("joystick 1 button 4")));
    EXPECT_TRUE(m_Input->GetKey(KeyNameToCode("joystick 1 button 5")));
}

} // namespace
} // namespace Orvex
