// Internal calls of OrvexEngine.Screen: the screen manager's state and its
// requests, applied by the player loop.

#include "engine/player/ScreenManager.h"
#include "engine/scripting/InternalCallTable.h"

#include <mono/utils/mono-publib.h>

#include <cstdint>

namespace Orvex
{
namespace
{
// Written straight into the script's struct, so the three 32-bit integers must keep the order and
// size of the fields on the script side.
struct ScriptingResolution // OrvexEngine.Resolution
{
    std::int32_t width, height, refreshRate;
};
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_Screen_INTERNAL_get_currentResolution(ScriptingResolution* out)
{
    // Copied field by field, so the layout of the native Resolution does not have to match the
    // script's; `out` must point to valid storage.
    const Resolution current = GetScreenManager().GetCurrentResolution();
    *out = {current.width, current.height, current.refreshRate};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Screen_SetResolution(std::int32_t width, std::int32_t height,
                                                          MonoBoolean fullscreen, std::int32_t preferredRefreshRate)
{
    // This is a request: width and height read straight afterwards can still be the old ones until
    // the player loop has applied it.
    GetScreenManager().RequestResolution(width, height, fullscreen != 0, preferredRefreshRate);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Screen_get_width()
{
    return GetScreenManager().GetWidth();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Screen_get_height()
{
    return GetScreenManager().GetHeight();
}

ORVEX_INTERNAL_CALL float OrvexEngine_Screen_get_dpi()
{
    return GetScreenManager().GetDPI();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Screen_get_fullScreen()
{
    return GetScreenManager().IsFullScreen() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Screen_set_fullScreen(MonoBoolean value)
{
    ScreenManager& screen = GetScreenManager();
    // Setting the mode already in effect sends no request. Comparing with `value != 0` makes any
    // non-zero byte, such as 2, equal to true.
    if (screen.IsFullScreen() != (value != 0))
        screen.RequestFullScreen(value != 0);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Screen_get_orientation()
{
    // The number reaches the script unconverted, so native and script orientation values must
    // agree.
    return GetScreenManager().GetScreenOrientation();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Screen_set_sleepTimeout(std::int32_t value)
{
    GetScreenManager().SetSleepTimeout(value);
}

} // namespace Orvex
