// Internal calls of OrvexEngine.Screen: the screen manager's size and density.

#include "engine/player/ScreenManager.h"
#include "engine/scripting/InternalCallTable.h"

#include <cstdint>

namespace Orvex
{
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
} // namespace Orvex
