#include "platform/uikit/IdleTimer.h"

#include "platform/sdl/Sdl.h"

namespace platform::uikit
{
namespace
{
bool s_Disabled = false;
} // namespace

void SetIdleTimerDisabled(bool disabled)
{
    s_Disabled = disabled;
    // Without a video subsystem (headless: SDL never even loaded) there is no screen saver to tell.
    const platform::sdl::Functions* sdl = platform::sdl::Loaded();
    if (sdl == nullptr || sdl->SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (disabled)
        sdl->SDL_DisableScreenSaver();
    else
        sdl->SDL_EnableScreenSaver();
}

bool IsIdleTimerDisabled()
{
    return s_Disabled;
}

} // namespace platform::uikit
