#include "platform/views/internal/AlertParent.h"

namespace platform::internal
{

SDL_Window* WindowToShowOver(const platform::sdl::Functions& sdl)
{
    SDL_Window* window = sdl.SDL_GL_GetCurrentWindow();
    if (window == nullptr)
        return nullptr;
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed = sdl.SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0;
    int x = 0, y = 0;
    sdl.SDL_GetWindowPosition(window, &x, &y);
    return framed || (x == 0 && y == 0) ? window : nullptr;
}

} // namespace platform::internal
