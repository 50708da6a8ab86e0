#pragma once

// The headless front end's scripted input: a text file of frame-stamped
// touches, key presses, keyboard text, controller and screen events, so
// tests and users drive the player without a display. One entry per line;
// an entry is delivered before the display-link frame of its number (1 is
// the first frame the display link runs), as if it happened between that
// frame and the one before; "#" starts a comment. Entries of one frame apply
// in file order.
//
//   3 touch 1 began 120 80 [taps]     began, moved, stationary, ended, canceled
//   4 touch 1 lost                    the platform stops reporting the touch
//   5 key down left shift             key names as the engine spells them
//   6 text "hello"                    typed into the on-screen keyboard
//   7 text backspace                  also: return, done, cancel, hidden
//   7 keyboard-frame 0 200 320 120    where the keyboard now sits (view points)
//   8 controller 1 connect extended   or: gamepad; controllers count from 1
//   9 controller 1 button a down      a b x y up down left right
//                                     lshoulder rshoulder ltrigger rtrigger
//   9 controller 1 axis lefty 0.5     leftx lefty rightx righty (y up)
//  10 controller 1 pause
//  11 controller 1 disconnect
//  12 screen connect 2 1280 720       an external screen (id, pixels)
//  13 screen disconnect 2
//  14 quit                            the application quits, as a script's quit request does
//
// A line `after "TEXT"` waits until the log prints a line holding TEXT; the
// frame numbers of the entries after it count from the display-link frame
// that printed it (1 is the frame after it), up to the next `after` line,
// which is awaited only once this one has been seen. Before the first
// `after` line frames count from the run's start. A line the main thread
// logs is seen on a frame of the player's own clock, so at a fixed step
// the relative frames are as repeatable as absolute ones.
//
//  40 key down right                  frame 40 of the run
//  after "RaceSession: race started"
//  20 key down left                   the 20th frame after the race started
//
// So a run can end on what its log says rather than after a count of
// frames that a slow machine may not reach in time: `N quit` after an
// `after` line ends it N frames after that line, while the player's
// --frames stays as the bound for a run whose line never comes. The
// player's `--screenshot N@A:PATH` is an entry of this kind too: the N-th
// frame after the A-th `after` line of the script (counting from 1).

#include "platform/uikit/InputEvents.h"

#include <string>
#include <vector>

namespace platform::uikit
{

struct ScriptedInput
{
    enum Kind
    {
        kTouch,
        kTouchLost,
        kKey,
        kText,
        kControllerConnect,
        kControllerDisconnect,
        kControllerButton,
        kControllerAxis,
        kControllerPause,
        kScreenConnect,
        kScreenDisconnect,
        kQuit,
        kScreenshot, // made from the player's --screenshot N@A:PATH; name holds the path
    };
    int frame = 0;
    int after = 0; // 0: frame counts from the run's start; n: from the frame the n-th awaited line printed on
    Kind kind = kTouch;
    std::uint64_t id = 0; // touch id, controller number (from 1) or screen id
    TouchPhase phase = TouchPhase::kBegan;
    float x = 0, y = 0;
    int tapCount = 1;
    std::string name;     // key, controller button or axis name; a screenshot's path
    bool down = false;    // key or button
    float value = 0;      // axis value
    bool extended = true; // connected controller's profile
    TextInputEvent text;
    ScreenInfo screen;
};

struct InputScript
{
    std::vector<std::string> awaited; // the texts of the `after` lines, in file order
    std::vector<ScriptedInput> entries;
};

// False with "line N: reason" in error; nothing is returned for a bad file.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error);
// For readers that play frames of their own: the entries alone, each with its `after` section.
bool ParseInputScript(const std::string& text, std::vector<ScriptedInput>& entries, std::string& error);
bool LoadInputScript(const std::string& path, std::vector<ScriptedInput>& entries, std::string& error);

} // namespace platform::uikit
