#pragma once

// Key codes 0..569 and their names ("space", "left ctrl", "mouse 0",
// "joystick 2 button 5" ...). Code 0 means none.

#include <string>

namespace Orvex
{
constexpr int kKeyCodeCount = 570;
constexpr int kMouseButton0Key = 323;
constexpr int kMouseButtonCount = 7;
constexpr int kJoystickButton0Key = 330;
constexpr int kMaxJoysticks = 12;
constexpr int kMaxJoystickButtons = 20;
constexpr int kMaxJoystickAxes = 20;

// Builds the two maps (once) and frees them.
void InitializeKeyNames();
void CleanupKeyNames();

// 0 for a name that is not in the table; empty for a code without a name.
int KeyNameToCode(const std::string& name);
std::string KeyCodeToName(int code);

} // namespace Orvex
