#pragma once

// The operating system's idle timer: while disabled the screen neither dims
// nor locks (the desktop screen saver stays off).

namespace platform::uikit
{
void SetIdleTimerDisabled(bool disabled);
bool IsIdleTimerDisabled();

} // namespace platform::uikit
