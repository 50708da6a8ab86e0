#pragma once

// The window a desktop alert opens over: the game's, as a device shows its
// alerts over the application, where SDL puts a box on it.

#include "platform/sdl/Sdl.h"

namespace platform::internal
{

// The window of the OpenGL context current on this thread; on a thread
// that draws nothing (a network thread asking the player), the game's shown
// OpenGL window. Null (a box at the screen's centre) without one, or where
// SDL would place the box off it: SDL centres a box on its parent's
// position counted twice where no window manager frames the window (the
// position relative to its parent, then that parent's on the screen), so
// unframed only a window at the screen's corner is one the box lands on.
SDL_Window* WindowToShowOver(const platform::sdl::Functions& sdl);

} // namespace platform::internal
