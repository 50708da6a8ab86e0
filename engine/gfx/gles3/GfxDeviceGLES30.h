#pragma once

#include "engine/gfx/gles2/GfxDeviceGLES.h"

namespace Orvex
{
// The OpenGL ES 3.0 device: the OpenGL ES rules of the shared device, with
// the 3.0 capabilities (uniform blocks, 3D textures, more formats).
class GfxDeviceGLES30 : public GfxDeviceGLES
{
public:
    GfxDeviceGLES30();
    void SetBackBufferActive() override {}
    int GetGPUSkinningSupport() const override { return 0; }
};

// Fills the capabilities for OpenGL ES 3.0 and constructs the device.
GfxDevice* CreateGfxDeviceGLES30();

} // namespace Orvex
