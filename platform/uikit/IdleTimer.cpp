#include "platform/uikit/IdleTimer.h"

#include <SDL.h>

namespace platform::uikit
{
namespace
{
bool s_Disabled = false;
} // namespace

void SetIdleTimerDisabled(bool disabled)
{
    s_Disabled = disabled;
    // Without a video subsystem (headless) there is no screen saver to tell.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (disabled)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool IsIdleTimerDisabled()
{
    return s_Disabled;
}

} // namespace platform::uikit
