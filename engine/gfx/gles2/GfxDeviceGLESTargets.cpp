// The OpenGL ES device's render-target, read-back and grab slots: thin glue
// over the render-surface module.

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles2/RenderSurfaceGLES.h"

namespace Orvex
{
// The surface module takes the same values in another order: the sample count moves to the end and
// the flags go ahead of the format. These integer types convert silently, so a swapped pair would
// still compile.
RenderSurfaceBase* GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                           int dimension, int format, uint32_t flags)
{
    return m_Surfaces->CreateColorSurface(texture, width, height, dimension, flags, format, samples);
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                           int depthFormat, uint32_t flags)
{
    return m_Surfaces->CreateDepthSurface(texture, width, height, depthFormat, flags, samples);
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr)
        return;
    m_Surfaces->DestroySurface(surface);
    // GL resets the binding of a deleted object that was bound, so state remembered from before
    // the call may no longer match the driver. Invalidating has to come after the destruction.
    InvalidateState();
}

void GfxDeviceGLES::SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                     int mipLevel, int face)
{
    // A new target may refuse colour writes: the next blend state applies its mask again.
    if (m_Surfaces->SetRenderTargets(count, colors, depth, mipLevel, face))
        m_CurrentBlendState = nullptr;
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    m_Surfaces->ResolveColorSurface(source, destination);
}

void GfxDeviceGLES::DiscardContents(RenderSurfaceBase* surface)
{
    m_Surfaces->DiscardContents(surface);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int index)
{
    return m_Surfaces->GetActiveColorSurface(index);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderDepthSurface()
{
    return m_Surfaces->GetActiveDepthSurface();
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase* destination, int x, int y, int width, int height)
{
    m_Surfaces->GrabIntoRenderTexture(destination, x, y, width, height);
}

bool GfxDeviceGLES::ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX, int destY)
{
    return m_Surfaces->ReadbackImage(image, x, y, width, height, destX, destY);
}

int GfxDeviceGLES::GetDefaultRTFormat() const
{
    const int native = m_Surfaces->GetDefaultFormat();
    // The range test guards the array index: a native format of -1 stops there and gives ARGB32
    // without reading the caps table. A format in range that the device does not support ends the
    // same way.
    return native >= 0 && native < kRenderTextureFormatCount && GetGraphicsCaps().supportsRenderTextureFormat[native]
               ? native
               : kRTFormatARGB32;
}

int GfxDeviceGLES::GetDefaultHDRRTFormat() const
{
    // Without half-float support this is the ordinary default format, so callers cannot count on
    // getting values above one.
    return GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] ? kRTFormatARGBHalf : GetDefaultRTFormat();
}

void GfxDeviceGLES::BindPendingRenderTargets()
{
    m_Surfaces->BindPendingTargets();
}

bool GfxDeviceGLES::ActiveTargetHasColor() const
{
    return m_Surfaces->ActiveTargetHasColor();
}

bool GfxDeviceGLES::IsRenderTargetBound() const
{
    return m_Surfaces->IsBound();
}

void GfxDeviceGLES::EndFrameRenderTargets()
{
    m_Surfaces->EndFrame();
}

void GfxDeviceGLES::ApplyViewportAndScissor()
{
    // Sends both saved rectangles without comparing them with earlier calls, so it also restores
    // them after other code has changed the driver's.
    gl().Viewport(m_SavedViewport[0], m_SavedViewport[1], m_SavedViewport[2], m_SavedViewport[3]);
    gl().Scissor(m_SavedScissor[0], m_SavedScissor[1], m_SavedScissor[2], m_SavedScissor[3]);
}

void GfxDeviceGLES::SetBackBufferActive()
{
    m_Surfaces->BindPendingTargets();
    // Comes after the bind so that the invalidation also covers state the bind itself changes.
    InvalidateState();
}

void GfxDeviceGLES::BeginFrame()
{
    // Raised first, so code reached from the surface module's BeginFrame already sees the frame as
    // open.
    m_InsideFrame = true;
    m_Surfaces->BeginFrame();
}

} // namespace Orvex
