/*
 * Builds the ES 2.0 device and forwards back-buffer requests to the device's render-surface store.
 * The surface methods take base-class pointers, cast them down to the GLES type and pass the other
 * arguments on unchanged. What is decided here is small: the device's own colour and depth records
 * are never freed through DestroyBackBufferSurface, and a back buffer is set only from a complete
 * pair.
 */
#include "engine/gfx/gles2/GfxDeviceGLES20.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/RenderSurfaceGLES.h"

namespace Orvex
{
GfxDeviceGLES20::GfxDeviceGLES20() : GfxDeviceGLES(kRendererGLES20, "Creating OpenGLES2.0 graphics device\n")
{
}

GfxDevice* CreateGfxDeviceGLES20()
{
    // The capabilities are shared state, so they are reset and refilled before the constructor
    // runs; whatever it reads from them already describes ES 2.0.
    ResetGraphicsCaps();
    InitGraphicsCapsGLES20(GetGraphicsCaps());
    return new GfxDeviceGLES20();
}

namespace
{
RenderSurfaceGLES* AsSurface(RenderSurfaceBase* surface)
{
    // The cast has no runtime check, so surfaces passed in must really be RenderSurfaceGLES
    // objects. A null pointer stays null.
    return static_cast<RenderSurfaceGLES*>(surface);
}
} // namespace

RenderSurfaceBase* GfxDeviceGLES20::CreateBackBufferColorSurface(RenderSurfaceBase* existing, GLuint texture,
                                                                GLuint renderBuffer, int width, int height,
                                                                bool is32Bit, int samples, bool backBuffer)
{
    return GetRenderSurfaces().CreateBackBufferColorSurface(AsSurface(existing), texture, renderBuffer, width, height,
                                                            is32Bit, samples, backBuffer);
}

RenderSurfaceBase* GfxDeviceGLES20::CreateBackBufferDepthSurface(RenderSurfaceBase* existing, GLuint texture,
                                                                GLuint renderBuffer, int width, int height,
                                                                bool is24Bit, int samples, bool backBuffer)
{
    return GetRenderSurfaces().CreateBackBufferDepthSurface(AsSurface(existing), texture, renderBuffer, width, height,
                                                            is24Bit, samples, backBuffer);
}

void GfxDeviceGLES20::DestroyBackBufferSurface(RenderSurfaceBase* surface)
{
    if (surface == GetBackBufferColorSurface() || surface == GetBackBufferDepthSurface())
        return; // the device's own records
    GetRenderSurfaces().FreeBackBufferSurface(AsSurface(surface));
}

void GfxDeviceGLES20::RegisterBackBufferFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                                    GLuint framebuffer)
{
    GetRenderSurfaces().RegisterFramebuffer(AsSurface(color), AsSurface(depth), framebuffer);
}

void GfxDeviceGLES20::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color == nullptr || depth == nullptr)
        return;
    // Both records are dereferenced here. With either one missing, the call returns above and the
    // earlier back-buffer values stay.
    GetRenderSurfaces().SetBackBuffer(*AsSurface(color), *AsSurface(depth));
}

} // namespace Orvex
