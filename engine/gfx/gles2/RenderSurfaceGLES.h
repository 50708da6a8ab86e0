#pragma once

// Render targets of the OpenGL ES device: surface records, the target set
// selected last (pending) and the one bound in OpenGL, one cached
// framebuffer object per distinct target set, lazy binding, discards and
// clears of tiled GPUs, multisample resolves, grabs and pixel read-back.

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/RenderTextureFormat.h"
#include "engine/gfx/TextureFormatServices.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <map>

namespace Orvex
{
class GfxDeviceGLES;

struct RenderSurfaceGLES : RenderSurfaceBase
{
    GLuint renderBuffer; // 0 when the surface renders into its texture
    // Colour: a render-texture format; depth: a DepthBufferFormat.
    int32_t format;
    // Colour: 2 (2D) or 4 (cube); depth: 1 when the storage holds stencil too.
    int32_t dimension;
};

// What a draw renders into; compared byte for byte, so always value-initialised.
struct RenderTargetSetGLES
{
    RenderSurfaceGLES* colors[4];
    RenderSurfaceGLES* depth;
    int32_t count;
    int32_t mipLevel;
    int32_t face; // -1 none

    RenderTargetSetGLES() { std::memset(this, 0, sizeof(*this)); }
    bool operator==(const RenderTargetSetGLES& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }
    bool Contains(const RenderSurfaceGLES* surface) const;
};

struct RenderTargetSetLess
{
    bool operator()(const RenderTargetSetGLES& a, const RenderTargetSetGLES& b) const
    {
        return std::memcmp(&a, &b, sizeof(a)) < 0;
    }
};

// OpenGL format and type a colour surface of a render-texture format is
// made with; both 0 for formats without colour storage here.
bool GetRenderTextureGLFormat(int format, GLenum& outFormat, GLenum& outType);
bool IsDepthOnlyRenderTextureFormat(int format);
// Bytes per pixel of an image format pixels can be read back into; 0 for others.
int BytesPerPixelOfReadbackFormat(int format);
// Where a read-back rectangle of width x height lands in `image` at
// (destX, destY); null, with an error for a rectangle outside the image, when
// the image cannot take it.
uint8_t* ReadbackDestination(const GfxImageView& image, int width, int height, int destX, int destY);

class RenderSurfacesGLES
{
public:
    explicit RenderSurfacesGLES(GfxDeviceGLES& device);
    ~RenderSurfacesGLES();
    RenderSurfacesGLES(const RenderSurfacesGLES&) = delete;
    RenderSurfacesGLES& operator=(const RenderSurfacesGLES&) = delete;

    // Null when render textures or the format are not supported.
    RenderSurfaceGLES* CreateColorSurface(TextureID texture, int width, int height, int dimension, uint32_t flags,
                                          int format, int samples);
    RenderSurfaceGLES* CreateDepthSurface(TextureID texture, int width, int height, int format, uint32_t flags,
                                          int samples);
    // Frees the surface and nulls the handle; back-buffer records stay.
    void DestroySurface(RenderSurfaceBase*& handle);
    // True when the selection changed; OpenGL binds at the next BindPendingTargets.
    bool SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth, int mipLevel,
                          int face);
    void BindPendingTargets();
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination);
    void DiscardContents(RenderSurfaceBase* surface);
    void GrabIntoRenderTexture(RenderSurfaceBase* destination, int x, int y, int width, int height);
    // Image formats 1, 3, 4, 5 and 7; false for any other.
    bool ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX, int destY);

    RenderSurfaceBase* GetActiveColorSurface(int index) const;
    RenderSurfaceBase* GetActiveDepthSurface() const { return m_Pending.depth; }
    RenderSurfaceGLES* GetBackBufferColorSurface() { return &m_BackBufferColor; }
    RenderSurfaceGLES* GetBackBufferDepthSurface() { return &m_BackBufferDepth; }
    // Format of the pending colour 0, or the display's.
    int GetDefaultFormat() const;
    bool ActiveTargetHasColor() const;
    bool ActiveTargetIsMultisampled() const;
    bool IsBound() const { return m_Bound; }

    void BeginFrame();
    void EndFrame();
    // The context lost its objects: forget the framebuffers without deleting them.
    void CleanupSharedBuffers();

    // Surfaces the display layer made itself.
    RenderSurfaceGLES* CreateBackBufferColorSurface(RenderSurfaceGLES* existing, GLuint texture, GLuint renderBuffer,
                                                    int width, int height, bool is32Bit, int samples, bool backBuffer);
    RenderSurfaceGLES* CreateBackBufferDepthSurface(RenderSurfaceGLES* existing, GLuint texture, GLuint renderBuffer,
                                                    int width, int height, bool is24Bit, int samples, bool backBuffer);
    void FreeBackBufferSurface(RenderSurfaceGLES* surface);
    void RegisterFramebuffer(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, GLuint framebuffer);
    RenderSurfaceGLES* SetBackBuffer(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth);

    // The framebuffer of a target set, made and cached on first use.
    GLuint GetFramebuffer(const RenderTargetSetGLES& set);
    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    int GetBackBufferFormat() const { return m_BackBufferFormat; }

private:
    // A display surface with the fields both kinds share filled in.
    RenderSurfaceGLES* AdoptBackBufferSurface(RenderSurfaceGLES* existing, GLuint texture, GLuint renderBuffer,
                                              int width, int height, int samples, bool backBuffer);
    void EnsureDefaultFramebufferKnown();
    void FlushDiscardsOrClears(bool clear);
    void DiscardAttachments(bool color, bool depth);
    void BindFramebufferOfPending();
    void DeleteSurfaceObjects(RenderSurfaceGLES& surface);
    void ResolveMultisample(RenderSurfaceGLES* destination);
    RenderSurfaceGLES* PrepareResolvedCopy();
    void FinishResolvedCopy(GLuint framebuffer, RenderSurfaceGLES* copy);
    RenderTargetSetGLES DefaultSet();
    RenderTargetSetGLES SingleSet(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);

    GfxDeviceGLES& m_Device;
    RenderSurfaceGLES m_BackBufferColor = {};
    RenderSurfaceGLES m_BackBufferDepth = {};
    RenderSurfaceGLES m_ColorTemplate = {};
    RenderSurfaceGLES m_DepthTemplate = {};
    RenderTargetSetGLES m_Pending;
    RenderTargetSetGLES m_BoundSet;
    bool m_Bound = false;
    std::map<RenderTargetSetGLES, GLuint, RenderTargetSetLess> m_Framebuffers;
    int m_BackBufferFormat = kRTFormatARGB32;
    bool m_DefaultFramebufferKnown = false;
};

} // namespace Orvex
