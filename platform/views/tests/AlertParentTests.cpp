// The window a desktop alert opens over, on SDL's offscreen video driver:
// the game's window, from the thread that draws it or (once shown) from
// any other, where SDL puts the box on it; otherwise none, and the box
// opens at the screen's centre.

#include "platform/views/internal/AlertParent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace
{

TEST(AlertParent, TheGamesWindowFromAnyThreadWhereTheBoxLandsOnIt)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    const platform::sdl::Functions* sdl = platform::sdl::Load(&error);
    ASSERT_NE(sdl, nullptr) << error;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(platform::internal::WindowToShowOver(*sdl), nullptr) << "no game window is drawn";

    SDL_Window* window = SDL_CreateWindow("game", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_GL_MakeCurrent(window, context), 0) << SDL_GetError();
    EXPECT_EQ(platform::internal::WindowToShowOver(*sdl), window);
    // Another thread (one that asks the player while the game draws on)
    // gets the game's window once it is shown; a hidden one is no game's.
    SDL_Window* fromOtherThread = window;
    std::thread([&] { fromOtherThread = platform::internal::WindowToShowOver(*sdl); }).join();
    EXPECT_EQ(fromOtherThread, nullptr) << "the window is hidden";
    SDL_ShowWindow(window);
    fromOtherThread = nullptr;
    std::thread([&] { fromOtherThread = platform::internal::WindowToShowOver(*sdl); }).join();
    EXPECT_EQ(fromOtherThread, window);
    // Unframed (the offscreen driver has no window manager) and off the
    // screen's corner, SDL would open the box beside the window.
    SDL_SetWindowPosition(window, 40, 30);
    EXPECT_EQ(platform::internal::WindowToShowOver(*sdl), nullptr);
    std::thread([&] { fromOtherThread = platform::internal::WindowToShowOver(*sdl); }).join();
    EXPECT_EQ(fromOtherThread, nullptr);
    SDL_SetWindowPosition(window, 0, 0);
    EXPECT_EQ(platform::internal::WindowToShowOver(*sdl), window);

    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
