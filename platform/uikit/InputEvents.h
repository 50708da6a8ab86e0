#pragma once

// What the front ends deliver between display refreshes besides life-cycle
// events: touches (the window's mouse and touch events, or a script's),
// text input for the on-screen keyboard, game-controller state and screens.
// Plain records; the host turns them into engine input.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::uikit
{

// The same numbers as the engine's touch phases.
enum class TouchPhase : std::int32_t
{
    kBegan = 0,
    kMoved = 1,
    kStationary = 2,
    kEnded = 3,
    kCanceled = 4,
};

// One touch that changed, located in the main view (points, origin top left).
struct TouchPoint
{
    std::uint64_t id = 0; // stable while the finger is down
    TouchPhase phase = TouchPhase::kBegan;
    float x = 0;
    float y = 0;
    float previousX = 0;
    float previousY = 0;
    double timestamp = 0; // seconds
    int tapCount = 1;
};

// One touch callback: the touches that changed and every touch the platform
// still reports (a touch missing from `all` without having ended is stale).
struct TouchBatch
{
    std::vector<TouchPoint> changed;
    std::vector<std::uint64_t> all;
};

// Text input while the keyboard is up.
struct TextInputEvent
{
    enum Kind : std::int32_t
    {
        kText = 0,           // text typed (UTF-8)
        kBackspace = 1,      // the last character removed
        kReturn = 2,         // the return key
        kDone = 3,           // the Done button
        kCancel = 4,         // the Cancel button
        kKeyboardFrame = 5,  // the keyboard moved to the rectangle (view points)
        kKeyboardHidden = 6, // the system hid the keyboard
    };
    Kind kind = kText;
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
};

// A controller's state when sampled. Sticks and triggers -1..1 (y up).
struct GameControllerState
{
    bool extended = true; // two sticks, triggers; otherwise a d-pad gamepad
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    bool dpadUp = false, dpadRight = false, dpadDown = false, dpadLeft = false;
    bool a = false, b = false, x = false, y = false;
    bool leftShoulder = false, rightShoulder = false, leftTrigger = false, rightTrigger = false;
    // Presses of the pause (menu) button since the last sample.
    int pausePresses = 0;
};

// The connected controllers in connection order.
class GameControllerSource
{
public:
    virtual ~GameControllerSource() = default;
    virtual int Count() const = 0;
    // The controller's state; its pause presses are handed over once.
    virtual GameControllerState Sample(int index) = 0;
};

struct ScreenInfo
{
    int id = 0; // stable while connected; the first screen is the main one
    int width = 0;
    int height = 0;
    float scale = 1;
};

struct ScreenEvent
{
    bool connected = true;
    ScreenInfo screen;
};

} // namespace platform::uikit
