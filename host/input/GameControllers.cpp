/*
 * Feeds the state of platform controllers into the engine's joystick axes and key states.
 * DiscoverGameControllers stores the source, after which each SampleGameControllers call walks its
 * list and SampleController writes one joystick's axes and buttons. Without a source, sampling
 * does nothing.
 */
#include "host/input/GameControllers.h"

#include "host/display/EngineHostInterface.h"
#include "platform/uikit/InputEvents.h"

#include <cstdio>

namespace Orvex
{
namespace
{
// Separate from g_Source because discovering a null source counts too and must block a second
// discovery.
bool g_Discovered = false;
// Borrowed and not deleted here, so it has to stay alive until ForgetGameControllers or the end of
// sampling.
platform::uikit::GameControllerSource* g_Source = nullptr;
// Joysticks 1..4 carry the pause (menu) button as button 0, held for one frame per press.
constexpr int kPauseFlagCount = 4;
bool g_PauseFlags[kPauseFlagCount] = {};

void SetButtons(int joystick, const platform::uikit::GameControllerState& c)
{
    SetJoystickButton(joystick, 4, c.dpadUp);
    SetJoystickButton(joystick, 5, c.dpadRight);
    SetJoystickButton(joystick, 6, c.dpadDown);
    SetJoystickButton(joystick, 7, c.dpadLeft);
    SetJoystickButton(joystick, 14, c.a);
    SetJoystickButton(joystick, 13, c.b);
    SetJoystickButton(joystick, 12, c.y);
    SetJoystickButton(joystick, 15, c.x);
    SetJoystickButton(joystick, 8, c.leftShoulder);
    SetJoystickButton(joystick, 9, c.rightShoulder);
}

void SampleController(int joystick, const platform::uikit::GameControllerState& c)
{
    if (c.extended)
    {
        SetJoystickPositionForHost(joystick, 0, c.leftX);
        SetJoystickPositionForHost(joystick, 1, -c.leftY);
        SetJoystickPositionForHost(joystick, 2, c.rightX);
        SetJoystickPositionForHost(joystick, 3, -c.rightY);
        SetButtons(joystick, c);
        SetJoystickButton(joystick, 10, c.leftTrigger);
        SetJoystickButton(joystick, 11, c.rightTrigger);
    }
    else
    {
        // Opposite directions cancel to 0. Up alone gives dpadY 1, sent as -1 on axis 1, the same
        // sign flip the sticks get.
        const float dpadX = (c.dpadRight ? 1.0f : 0.0f) - (c.dpadLeft ? 1.0f : 0.0f);
        const float dpadY = (c.dpadUp ? 1.0f : 0.0f) - (c.dpadDown ? 1.0f : 0.0f);
        SetJoystickPositionForHost(joystick, 0, dpadX);
        SetJoystickPositionForHost(joystick, 1, -dpadY);
        SetButtons(joystick, c);
    }
    if (joystick <= kPauseFlagCount)
    {
        // Each press flips the flag, as the controller's pause handler does.
        bool& flag = g_PauseFlags[joystick - 1];
        // The flag is false at the start of each sample, so it ends as the parity of the presses:
        // 1 or 3 hold the button, 2 leave it released.
        if (c.pausePresses % 2 != 0)
            flag = !flag;
        SetJoystickButton(joystick, 0, flag);
        // Cleared after use, so a following sample without a press releases button 0.
        flag = false;
    }
    else
        SetJoystickButton(joystick, 0, false);
}
} // namespace

void DiscoverGameControllers(platform::uikit::GameControllerSource* source)
{
    if (g_Discovered)
        return;
    g_Discovered = true;
    g_Source = source;
}

void ForgetGameControllers()
{
    g_Discovered = false;
    g_Source = nullptr;
    for (bool& flag : g_PauseFlags)
        flag = false;
}

void SampleGameControllers()
{
    if (g_Source == nullptr)
        return;
    // The list may change while it is read: its count is asked again for every controller.
    for (int joystick = 1; joystick - 1 < g_Source->Count(); ++joystick)
        SampleController(joystick, g_Source->Sample(joystick - 1));
}

void SetJoystickButton(int joystick, int button, bool pressed)
{
    // The longest result, with two 11-character numbers, is 39 characters and the terminator, so
    // it is not cut short.
    char name[64];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    SetKeyStateForHost(KeyCodeByName(name), pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    SetKeyStateForHost(KeyCodeByName(name), pressed);
}

} // namespace Orvex
