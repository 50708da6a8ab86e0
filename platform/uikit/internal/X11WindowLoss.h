#pragma once

// Notices the main window's X11 window destroyed under the game by another
// client (a window killer, a session tool): its DestroyNotify, as SDL reads
// it from the server, marks it lost. Xlib's default error handler would end
// the process at the next request naming it, before the game could save or
// say why it quit: errors about that window, and about drawables once it is
// gone, are noted instead; every other error goes on to the handler
// installed before. Nothing happens on other video drivers. SDL's window
// system events are turned on for this (the front end drops them). Costs
// one check of an atomic flag a refresh and one an X event.

#include <SDL.h>

namespace platform::uikit::internal
{

// Starts watching the window (the last one given counts).
void WatchForX11WindowLoss(SDL_Window* window);
// Stops watching; errors all go to the previous handler again.
void StopWatchingForX11WindowLoss();
// Whether the watched window is gone.
bool X11WindowLost();

} // namespace platform::uikit::internal
