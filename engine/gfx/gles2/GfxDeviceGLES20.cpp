#include "engine/gfx/gles2/GfxDeviceGLES20.h"

#include "engine/gfx/GraphicsCaps.h"

namespace Orvex
{
GfxDeviceGLES20::GfxDeviceGLES20() : GfxDeviceGLES(kRendererGLES20, "Creating OpenGLES2.0 graphics device\n")
{
}

GfxDevice* CreateGfxDeviceGLES20()
{
    ResetGraphicsCaps();
    InitGraphicsCapsGLES20(GetGraphicsCaps());
    return new GfxDeviceGLES20();
}

} // namespace Orvex
