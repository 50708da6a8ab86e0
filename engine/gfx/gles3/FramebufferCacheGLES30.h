#pragma once

// The OpenGL ES 3.0 device's framebuffer objects: one per distinct target
// set, made on first use and kept until a surface of the set goes, plus a
// few internal single-sampled render buffers for resolves, screenshots and
// grabs. Binding a record throws away the contents of surfaces marked for
// invalidation. Main thread only.

#include "engine/gfx/gles3/RenderSurfaceGLES30.h"

#include <GLES3/gl3.h>

#include <map>
#include <tuple>

namespace Orvex
{
struct RenderTargetSetGLES30
{
    int32_t count = 0;
    RenderSurfaceGLES30* colors[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int32_t face = -1;

    bool Uses(const RenderSurfaceGLES30* surface) const;
};

// By count, depth, face, then the used colours; unused colour slots do not count.
struct RenderTargetSetLessGLES30
{
    bool operator()(const RenderTargetSetGLES30& a, const RenderTargetSetGLES30& b) const;
};

struct FramebufferRecordGLES30
{
    GLuint name = 0;
    RenderTargetSetGLES30 set;

    // The first colour attachment (lowest index with a surface), or null.
    RenderSurfaceGLES30* FirstColor(int* outIndex = nullptr) const;
};

class FramebufferCacheGLES30
{
public:
    FramebufferCacheGLES30() = default;
    ~FramebufferCacheGLES30();
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;

    // The record of the set; with an `existing` name other than -1 that
    // framebuffer is entered as it is, without attachments.
    FramebufferRecordGLES30* GetFramebuffer(const RenderTargetSetGLES30& set, int64_t existing = -1);
    RenderBufferGLES30* GetInternalRenderBuffer(GLenum internalFormat, int width, int height);
    // Internal render buffers of the formats (0 for none) in one framebuffer.
    FramebufferRecordGLES30* GetFramebufferForFormats(GLenum colorFormat, GLenum depthFormat, int width, int height);
    // Deletes every framebuffer whose set uses the surface; without `deleteNames`
    // the GL framebuffers are left to whoever made them (the display layer).
    void RemoveSurface(const RenderSurfaceGLES30* surface, bool deleteNames = true);
    void ClearCache();
    // The context lost its objects: drops everything without deleting it.
    void ForgetCache();

    // The display's framebuffer: the one of a registered pair, or one the
    // display layer bound itself (0 is the window's own).
    void RegisterFramebuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth, GLuint framebuffer);
    void SetBackBuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth);
    void SetBackBufferName(GLuint framebuffer) { m_BackBufferName = framebuffer; }
    void BindBackBuffer();
    GLuint GetBackBufferName() const { return m_BackBufferName; }

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    size_t GetInternalRenderBufferCount() const { return m_RenderBuffers.size(); }

private:
    std::map<RenderTargetSetGLES30, FramebufferRecordGLES30*, RenderTargetSetLessGLES30> m_Framebuffers;
    std::map<std::tuple<GLenum, int, int>, RenderBufferGLES30*> m_RenderBuffers;
    GLuint m_BackBufferName = 0;
};

// Binds the record's framebuffer with its draw buffers and invalidates the
// attachments marked for it.
void BindAndInvalidate(const FramebufferRecordGLES30& record);
// The text of a framebuffer status for messages.
const char* GetFramebufferStatusName(GLenum status);

} // namespace Orvex
