// SDL2 opened on demand, in a program that does not link it.

#include "platform/sdl/Sdl.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace platform::sdl
{
namespace
{
bool LibraryLoaded()
{
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}
} // namespace

TEST(SdlLibrary, OpensOnTheFirstLoadOnlyAndGivesWorkingFunctions)
{
    ASSERT_FALSE(LibraryLoaded()) << "the test program should not link SDL2";
    // Asking what is loaded opens nothing.
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_FALSE(LibraryLoaded());

    std::string error;
    const Functions* sdl = Load(&error);
    ASSERT_NE(sdl, nullptr) << error;
    EXPECT_TRUE(LibraryLoaded());
    EXPECT_EQ(Loaded(), sdl);
    EXPECT_EQ(Load(), sdl);
    // Nothing started yet, as SDL itself reports.
    EXPECT_EQ(sdl->SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_NE(sdl->SDL_GetError(), nullptr);
}

} // namespace platform::sdl
