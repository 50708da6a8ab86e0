/*
 * Hands out GL framebuffers for sets of colour and depth surfaces through an ordered map, so that
 * asking twice for the same surfaces gives the same record. GetFramebuffer is the one place where
 * records are made; the back buffer, registered and by-format calls build a set and go through it.
 * Sets hold plain surface pointers, so RemoveSurface has to run before a surface's address can be
 * reused. BindAndInvalidate takes a finished record and makes it the current target.
 */
#include "engine/gfx/gles3/FramebufferCacheGLES30.h"

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"

#include <vector>

namespace Orvex
{
// A null surface matches no set; otherwise RemoveSurface(nullptr) would drop every set that has no
// depth.
bool RenderTargetSetGLES30::Uses(const RenderSurfaceGLES30* surface) const
{
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    for (int i = 0; i < count && i < 4; ++i)
        if (colors[i] == surface)
            return true;
    return false;
}

bool RenderTargetSetLessGLES30::operator()(const RenderTargetSetGLES30& a, const RenderTargetSetGLES30& b) const
{
    // Counts come first, so the colour loop below compares the same number of slots in both sets.
    // Pointers go through std::less because the plain < between unrelated objects has no
    // guaranteed order, which the map needs.
    if (a.count != b.count)
        return a.count < b.count;
    if (a.depth != b.depth)
        return std::less<const void*>()(a.depth, b.depth);
    if (a.face != b.face)
        return a.face < b.face;
    for (int i = 0; i < a.count && i < 4; ++i)
        if (a.colors[i] != b.colors[i])
            return std::less<const void*>()(a.colors[i], b.colors[i]);
    return false;
}

// Slots may be null below a used one: with count 2 and colors {null, B} this returns B and writes
// 1. When nothing is found, outIndex is left untouched.
RenderSurfaceGLES30* FramebufferRecordGLES30::FirstColor(int* outIndex) const
{
    for (int i = 0; i < set.count && i < 4; ++i)
    {
        if (set.colors[i] != nullptr)
        {
            if (outIndex != nullptr)
                *outIndex = i;
            return set.colors[i];
        }
    }
    return nullptr;
}

const char* GetFramebufferStatusName(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_COMPLETE:
        return "COMPLETE";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    default:
        return "unknown error";
    }
}

FramebufferCacheGLES30::~FramebufferCacheGLES30()
{
    ClearCache();
}

FramebufferRecordGLES30* FramebufferCacheGLES30::GetFramebuffer(const RenderTargetSetGLES30& set, int64_t existing)
{
    auto found = m_Framebuffers.find(set);
    if (found != m_Framebuffers.end())
        return found->second;
    auto* record = new FramebufferRecordGLES30();
    record->set = set;
    // The parameter is 64 bits wide so that -1 can mean none while every GLuint, 0 included, stays
    // a valid name. A set found above keeps its old name, and `existing` is then ignored.
    if (existing != -1)
        record->name = static_cast<GLuint>(existing);
    else
    {
        // The caller's binding is saved and put back, so a lookup in the middle of drawing does
        // not change the target.
        GLint previous = 0;
        gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        gl().GenFramebuffers(1, &record->name);
        gl().BindFramebuffer(GL_FRAMEBUFFER, record->name);
        for (int i = 0; i < set.count && i < 4; ++i)
            if (set.colors[i] != nullptr && !set.colors[i]->IsDummy())
                set.colors[i]->AttachColor(i, set.face);
        if (set.depth != nullptr)
            set.depth->AttachDepth(set.face);
        const GLenum status = gl().CheckFramebufferStatus(GL_FRAMEBUFFER);
        // An incomplete framebuffer is reported but still cached, so the message comes when the
        // record is made, not at each lookup.
        if (status != GL_FRAMEBUFFER_COMPLETE)
            ErrorStringFormat("Framebuffer is not complete: %s", GetFramebufferStatusName(status));
        gl().BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    m_Framebuffers.emplace(set, record);
    return record;
}

RenderBufferGLES30* FramebufferCacheGLES30::GetInternalRenderBuffer(GLenum internalFormat, int width, int height)
{
    const auto key = std::make_tuple(internalFormat, width, height);
    auto found = m_RenderBuffers.find(key);
    if (found != m_RenderBuffers.end())
        return found->second;
    auto* buffer = new RenderBufferGLES30(internalFormat, width, height, 1);
    m_RenderBuffers.emplace(key, buffer);
    return buffer;
}

FramebufferRecordGLES30* FramebufferCacheGLES30::GetFramebufferForFormats(GLenum colorFormat, GLenum depthFormat,
                                                                          int width, int height)
{
    RenderTargetSetGLES30 set;
    if (colorFormat != 0)
    {
        // The same format and size give the same buffer pointer, so repeated calls build an equal
        // set and find the same framebuffer.
        set.colors[0] = GetInternalRenderBuffer(colorFormat, width, height);
        set.count = 1;
    }
    if (depthFormat != 0)
        set.depth = GetInternalRenderBuffer(depthFormat, width, height);
    return GetFramebuffer(set);
}

void FramebufferCacheGLES30::RemoveSurface(const RenderSurfaceGLES30* surface, bool deleteNames)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!it->first.Uses(surface))
        {
            ++it;
            continue;
        }
        FramebufferRecordGLES30* record = it->second;
        it = m_Framebuffers.erase(it);
        if (record->name != 0 && deleteNames)
            gl().DeleteFramebuffers(1, &record->name);
        delete record;
    }
}

void FramebufferCacheGLES30::ClearCache()
{
    for (auto& [set, record] : m_Framebuffers)
    {
        if (record->name != 0)
            gl().DeleteFramebuffers(1, &record->name);
        delete record;
    }
    m_Framebuffers.clear();
    for (auto& [key, buffer] : m_RenderBuffers)
        delete buffer;
    m_RenderBuffers.clear();
}

void FramebufferCacheGLES30::ForgetCache()
{
    // Zeroed names make ClearCache free the records without deleting framebuffers; the old numbers
    // could by now name live objects of a new context.
    for (auto& [set, record] : m_Framebuffers)
        record->name = 0;
    for (auto& [key, buffer] : m_RenderBuffers)
        buffer->ForgetRenderBuffer();
    ClearCache();
}

void FramebufferCacheGLES30::RegisterFramebuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth,
                                                 GLuint framebuffer)
{
    RenderTargetSetGLES30 set;
    set.count = 1;
    set.colors[0] = color;
    set.depth = depth;
    GetFramebuffer(set, framebuffer);
}

void FramebufferCacheGLES30::SetBackBuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth)
{
    RenderTargetSetGLES30 set;
    set.count = 1;
    set.colors[0] = color;
    set.depth = depth;
    // GetFramebuffer restores the earlier binding, so the new back buffer still has to be bound
    // here.
    m_BackBufferName = GetFramebuffer(set)->name;
    BindBackBuffer();
}

void FramebufferCacheGLES30::BindBackBuffer()
{
    gl().BindFramebuffer(GL_FRAMEBUFFER, GetBackBufferName());
    // The display's own framebuffer names its colour buffer GL_BACK.
    const GLenum drawBuffer = GetBackBufferName() != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    gl().DrawBuffers(1, &drawBuffer);
}

void BindAndInvalidate(const FramebufferRecordGLES30& record)
{
    const RenderTargetSetGLES30& set = record.set;
    const bool display = record.name == 0;
    std::vector<GLenum> drawBuffers;
    std::vector<GLenum> invalidate;
    for (int i = 0; i < set.count && i < 4; ++i)
    {
        RenderSurfaceGLES30* surface = set.colors[i];
        if (surface == nullptr)
        {
            // GL ES wants entry i to be attachment i or GL_NONE, so an empty slot keeps its place:
            // {A, null, B} gives attachment 0, none, attachment 2.
            drawBuffers.push_back(GL_NONE);
            continue;
        }
        drawBuffers.push_back(display ? GL_BACK : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
        if (surface->invalidateFlags & 1u)
        {
            invalidate.push_back(display ? GL_COLOR : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
            // Clearing the bit makes each mark good for one bind; a later bind keeps what was
            // drawn.
            surface->invalidateFlags &= ~1u;
        }
    }
    if (set.depth != nullptr && !set.depth->IsDummy() && (set.depth->invalidateFlags & 1u))
    {
        invalidate.push_back(display ? GL_DEPTH : GL_DEPTH_ATTACHMENT);
        invalidate.push_back(display ? GL_STENCIL : GL_STENCIL_ATTACHMENT);
        set.depth->invalidateFlags &= ~1u;
    }
    // Draw buffers and invalidation act on the bound framebuffer, so both follow the bind.
    gl().BindFramebuffer(GL_FRAMEBUFFER, record.name);
    gl().DrawBuffers(static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
    if (!invalidate.empty())
        gl().InvalidateFramebuffer(GL_FRAMEBUFFER, static_cast<GLsizei>(invalidate.size()), invalidate.data());
}

} // namespace Orvex
