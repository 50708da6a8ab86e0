#include "platform/views/internal/AlertParent.h"

namespace platform::internal
{

namespace
{

// SDL numbers its windows from 1 in the order they are made; the game's
// main window is among the first few (a hidden helper window may come
// before or after it).
constexpr Uint32 kWindowIdsLookedAt = 16;

// The game's window as another thread finds it: the first shown OpenGL
// window. The player makes and destroys its windows only as it starts and
// ends, so the walk of SDL's window list meets no window being changed.
SDL_Window* ShownGameWindow(const platform::sdl::Functions& sdl)
{
    using WindowFromId = SDL_Window* (*)(Uint32);
    auto fromId = reinterpret_cast<WindowFromId>(platform::sdl::LookUp("SDL_GetWindowFromID"));
    if (fromId == nullptr)
        return nullptr;
    for (Uint32 id = 1; id <= kWindowIdsLookedAt; ++id)
    {
        SDL_Window* window = fromId(id);
        if (window == nullptr)
            continue;
        const Uint32 flags = sdl.SDL_GetWindowFlags(window);
        if ((flags & SDL_WINDOW_OPENGL) != 0 && (flags & SDL_WINDOW_HIDDEN) == 0)
            return window;
    }
    return nullptr;
}

} // namespace

SDL_Window* WindowToShowOver(const platform::sdl::Functions& sdl)
{
    SDL_Window* window = sdl.SDL_GL_GetCurrentWindow();
    if (window == nullptr)
        window = ShownGameWindow(sdl);
    if (window == nullptr)
        return nullptr;
    // X11 answers for a window no manager frames too, with borders of 0.
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed = sdl.SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
                        (top > 0 || left > 0 || bottom > 0 || right > 0);
    int x = 0, y = 0;
    sdl.SDL_GetWindowPosition(window, &x, &y);
    return framed || (x == 0 && y == 0) ? window : nullptr;
}

} // namespace platform::internal
