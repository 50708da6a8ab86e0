// Internal calls of OrvexEngine.Display: a display's handle is its screen's
// ID; 0, the placeholder scripts hold before the host first lists the
// screens, stands for the main display. A handle that names no connected
// screen answers zero sizes and null buffers, and requests for it do nothing.

#include "engine/player/ScreenManager.h"
#include "engine/scripting/InternalCallTable.h"
#include "host/display/DisplayManager.h"
#include "host/display/DisplaySurface.h"

#include <cstdint>

namespace Orvex
{
namespace
{
struct ScriptingRenderBuffer // OrvexEngine.RenderBuffer
{
    std::int32_t renderTextureInstanceID;
    void* bufferPtr;
};

int ScreenOf(const void* handle)
{
    DisplayManager* manager = DisplayManager::Instance();
    const auto id = static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
    return id == 0 && manager != nullptr ? manager->MainDisplay().screen.id : id;
}

void SurfaceExtent(const void* handle, std::int32_t* width, std::int32_t* height)
{
    int w = 0;
    int h = 0;
    DisplayManager* manager = DisplayManager::Instance();
    if (manager != nullptr)
        manager->GetDisplaySystemSize(ScreenOf(handle), w, h);
    else if (handle == nullptr)
    {
        // No screens listed yet: the main screen as the screen manager has it.
        w = GetScreenManager().GetWidth();
        h = GetScreenManager().GetHeight();
    }
    *width = w;
    *height = h;
}
} // namespace

// The rendering and the system extents are both the surface's size here.
ORVEX_INTERNAL_CALL void OrvexEngine_Display_GetRenderingExtImpl(void* handle, std::int32_t* width,
                                                                 std::int32_t* height)
{
    SurfaceExtent(handle, width, height);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Display_GetSystemExtImpl(void* handle, std::int32_t* width, std::int32_t* height)
{
    SurfaceExtent(handle, width, height);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Display_GetRenderingBuffersImpl(void* handle, ScriptingRenderBuffer* color,
                                                                     ScriptingRenderBuffer* depth)
{
    *color = {};
    *depth = {};
    DisplayManager* manager = DisplayManager::Instance();
    const DisplaySurface* surface = manager != nullptr ? manager->DisplayRenderingSurface(ScreenOf(handle)) : nullptr;
    if (surface == nullptr)
        return;
    color->bufferPtr = reinterpret_cast<void*>(static_cast<std::uintptr_t>(surface->ColorBuffer()));
    depth->bufferPtr = reinterpret_cast<void*>(static_cast<std::uintptr_t>(surface->DepthBuffer()));
}

// Displays are active once connected.
ORVEX_INTERNAL_CALL void OrvexEngine_Display_ActivateDisplayImpl(void*) {}

ORVEX_INTERNAL_CALL void OrvexEngine_Display_SetRenderingResolutionImpl(void* handle, std::int32_t width,
                                                                        std::int32_t height)
{
    if (DisplayManager* manager = DisplayManager::Instance())
        manager->SetDisplayRenderingResolution(ScreenOf(handle), width, height);
}

} // namespace Orvex
