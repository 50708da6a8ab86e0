#pragma once

#include "engine/gfx/gles2/GfxDeviceGLES.h"

namespace Orvex
{
class GfxDeviceGLES20 : public GfxDeviceGLES
{
public:
    GfxDeviceGLES20();

    // Records of GL objects the display layer made; an existing record is updated in place.
    RenderSurfaceBase* CreateBackBufferColorSurface(RenderSurfaceBase* existing, GLuint texture, GLuint renderBuffer,
                                                    int width, int height, bool is32Bit, int samples, bool backBuffer);
    RenderSurfaceBase* CreateBackBufferDepthSurface(RenderSurfaceBase* existing, GLuint texture, GLuint renderBuffer,
                                                    int width, int height, bool is24Bit, int samples, bool backBuffer);
    void DestroyBackBufferSurface(RenderSurfaceBase* surface);
    void RegisterBackBufferFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, GLuint framebuffer);
    // The device's own back-buffer records take the pair's values.
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
};

// Fills the capabilities for OpenGL ES 2.0 and constructs the device.
GfxDevice* CreateGfxDeviceGLES20();

} // namespace Orvex
