#include "engine/gfx/gles3/GfxDeviceGLES30.h"

#include "engine/gfx/GraphicsCaps.h"

namespace Orvex
{
GfxDeviceGLES30::GfxDeviceGLES30() : GfxDeviceGLES(kRendererGLES30, "Creating OpenGLES3.0 graphics device\n")
{
}

GfxDevice* CreateGfxDeviceGLES30()
{
    ResetGraphicsCaps();
    InitGraphicsCapsGLES30(GetGraphicsCaps());
    return new GfxDeviceGLES30();
}

} // namespace Orvex
