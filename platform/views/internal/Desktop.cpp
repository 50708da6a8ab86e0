/*
 * Counts a display as present when either the X11 or the Wayland variable is non-empty.
 */
#include "platform/views/internal/Desktop.h"

#include <cstdlib>

namespace platform::internal
{

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace platform::internal
