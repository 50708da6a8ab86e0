#pragma once

#include "engine/gfx/gles2/GfxDeviceGLES.h"

namespace Orvex
{
class GfxDeviceGLES20 : public GfxDeviceGLES
{
public:
    GfxDeviceGLES20();
};

// Fills the capabilities for OpenGL ES 2.0 and constructs the device.
GfxDevice* CreateGfxDeviceGLES20();

} // namespace Orvex
