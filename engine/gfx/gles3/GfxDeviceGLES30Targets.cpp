// The OpenGL ES 3.0 device's render targets: surfaces, framebuffer
// selection, resolves, discards, grabs, screenshots and read-back.

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/gfx/TextureFormatServices.h"
#include "engine/gfx/gles2/RenderSurfaceGLES.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"
#include "engine/gfx/gles3/RenderTargetFormatsGLES3.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{

// Creation flag that makes both render surface functions return a surface without GL storage,
// before a format is looked up.
constexpr uint32_t kFlagDummy = 0x40;
constexpr float kInfiniteMipBias = std::numeric_limits<float>::infinity();

// An unchecked downcast: the surface must come from this device. Null stays null, so empty target
// slots pass through.
RenderSurfaceGLES30* AsGLES30(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES30*>(surface);
}

// The inner max keeps the upper bound at 1 or more, as std::clamp is undefined when its bounds
// cross. With a limit of 4, a request for 8 gives 4 and 0 gives 1; with a limit of 0, each request
// gives 1.
int ClampSamples(int samples)
{
    return std::clamp(samples, 1, std::max(GetGraphicsCaps().maxSamples, 1));
}

// Returns null for a dimension other than 2D or cube, so callers test the result before they set
// its fields.
RenderSurfaceGLES30* CreateRenderBufferSurface(int dimension, GLenum internalFormat, int width, int height, int samples)
{
    if (dimension == kTexDim2D)
        return new RenderBufferGLES30(internalFormat, width, height, ClampSamples(samples));
    if (dimension == kTexDimCube)
        return new RenderBufferCubeGLES30(internalFormat, width, height, ClampSamples(samples));
    return nullptr;
}

RenderSurfaceGLES30* CreateRenderTextureSurface(int dimension, TextureID texture, GLenum internalFormat, int width,
                                                int height)
{
    if (dimension == kTexDim2D)
        return new RenderTexture2DGLES30(texture, internalFormat, width, height, false);
    if (dimension == kTexDimCube)
        return new RenderTextureCubeGLES30(texture, internalFormat, width, height);
    return nullptr;
}

// Lists normalised colour formats, which glReadPixels can return as GL_RGBA with GL_UNSIGNED_BYTE.
// Float and integer formats fall to the default, since that pair is not valid for them.
bool IsScreenshotFormat(GLenum format)
{
    switch (format)
    {
    case GL_RGB8:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_R8:
    case GL_RG8:
    case GL_SRGB8:
    case GL_SRGB8_ALPHA8:
    case GL_RGB565:
        return true;
    default:
        return false;
    }
}

// GL answers both queries for the framebuffer bound for drawing, so this speaks of the display
// only while the display is bound. Callers check that m_CurrentFramebuffer is null first.
bool DisplayIsMultisampled()
{
    GLint sampleBuffers = 0, samples = 0;
    gl().GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    gl().GetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

RenderTargetSetGLES30 SingleColorSet(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth = nullptr)
{
    RenderTargetSetGLES30 set;
    set.count = 1;
    set.colors[0] = color;
    set.depth = depth;
    return set;
}

// The draw buffer list is state of the framebuffer bound for drawing, so the caller binds that
// framebuffer first.
void SetDrawBuffer(GLenum buffer)
{
    gl().DrawBuffers(1, &buffer);
}

} // namespace

FramebufferCacheGLES30& GfxDeviceGLES30::GetFramebufferCache()
{
    if (!m_FramebufferCache)
        m_FramebufferCache = std::make_unique<FramebufferCacheGLES30>();
    return *m_FramebufferCache;
}

void GfxDeviceGLES30::InvalidateState()
{
    // Must run while m_CurrentFramebuffer still tells the truth: once it is null, a clear meant
    // for the display would be drawn into whichever render texture is still bound.
    IssueHeldClear();
    m_PassHasWork = true; // what set the state anew may have drawn
    GfxDeviceGLES::InvalidateState();
    m_CurrentFramebuffer = nullptr;
}

void GfxDeviceGLES30::SetBackBufferActive()
{
    GLint bound = 0;
    // The display's framebuffer need not be 0: the display layer may have bound an object of its
    // own. Other code here compares the stored name with 0 to choose between attachment names and
    // GL_BACK or GL_DEPTH.
    gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GetFramebufferCache().SetBackBufferName(static_cast<GLuint>(bound));
    // Null stands for the display throughout the device. It has to be set before the held clear is
    // issued, which is skipped while a record is current.
    m_CurrentFramebuffer = nullptr;
    // The display layer may draw into it itself now.
    IssueHeldClear();
}

// A renderbuffer wins over a texture when both are given; with neither, the surface is a
// placeholder that carries just its size.
RenderSurfaceBase* GfxDeviceGLES30::CreateBackBufferColorSurface(RenderSurfaceBase* existing, GLuint texture,
                                                                GLuint renderBuffer, int width, int height,
                                                                bool is32Bit, int samples, bool backBuffer)
{
    DestroyBackBufferSurface(existing);
    const GLenum format = is32Bit ? GL_RGBA8 : GL_RGB565;
    RenderSurfaceGLES30* surface = nullptr;
    if (renderBuffer != 0)
        surface = new RenderBufferGLES30(format, width, height, std::max(samples, 1), renderBuffer);
    else if (texture != 0)
    {
        // The display layer's texture gets an engine ID mapped to its GL name, so that the surface
        // can refer to it by ID as other texture surfaces do.
        const TextureID id = CreateTextureID();
        RegisterNativeTexture(id, texture);
        surface = new RenderTexture2DGLES30(id, format, width, height, true);
    }
    else
        surface = new DummyRenderSurfaceGLES30(width, height, true, backBuffer);
    surface->colorSurface = 1;
    surface->backBuffer = backBuffer ? 1 : 0;
    return surface;
}

RenderSurfaceBase* GfxDeviceGLES30::CreateBackBufferDepthSurface(RenderSurfaceBase* existing, GLuint renderBuffer,
                                                                int width, int height, bool is24Bit, int samples,
                                                                bool backBuffer)
{
    DestroyBackBufferSurface(existing);
    RenderSurfaceGLES30* surface = nullptr;
    // The 24-bit choice also brings 8 bits of stencil; the 16-bit one has depth alone.
    if (renderBuffer != 0)
        surface = new RenderBufferGLES30(is24Bit ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width, height,
                                         std::max(samples, 1), renderBuffer);
    else
        surface = new DummyRenderSurfaceGLES30(width, height, false, backBuffer);
    surface->colorSurface = 0;
    surface->backBuffer = backBuffer ? 1 : 0;
    return surface;
}

void GfxDeviceGLES30::DestroyBackBufferSurface(RenderSurfaceBase* handle)
{
    // The two placeholders are owned by the device's unique_ptr members, so deleting them here
    // would free them twice.
    if (handle == nullptr || handle == m_BackBufferColor.get() || handle == m_BackBufferDepth.get())
        return;
    RenderSurfaceGLES30* surface = AsGLES30(handle);
    // The current record may be one that the cache drops with this surface, so the pointer is
    // cleared before RemoveSurface. No other framebuffer is bound here.
    if (m_CurrentFramebuffer != nullptr && m_CurrentFramebuffer->set.Uses(surface))
        m_CurrentFramebuffer = nullptr;
    GetFramebufferCache().RemoveSurface(surface, false);
    // The device falls back to its placeholder, so it is not left pointing at the surface deleted
    // below.
    if (GetBackBufferColorSurface() == handle)
        SetBackBufferColorSurface(m_BackBufferColor.get());
    if (GetBackBufferDepthSurface() == handle)
        SetBackBufferDepthSurface(m_BackBufferDepth.get());
    // The surface gives up its renderbuffer or texture ID before the delete, because the GL object
    // stays with the display layer and must outlive this record.
    if (surface->GetKind() == kSurfaceRenderBuffer)
        static_cast<RenderBufferGLES30*>(surface)->ForgetRenderBuffer();
    else if (surface->GetKind() == kSurfaceTexture2D)
        surface->textureID = 0;
    delete surface;
}

void GfxDeviceGLES30::RegisterBackBufferFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                                    GLuint framebuffer)
{
    GetFramebufferCache().RegisterFramebuffer(color != nullptr ? AsGLES30(color) : nullptr,
                                              depth != nullptr ? AsGLES30(depth) : nullptr, framebuffer);
}

void GfxDeviceGLES30::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // The pair is replaced together or not at all: one null leaves the old surfaces in place.
    if (color == nullptr || depth == nullptr)
        return;
    GetFramebufferCache().SetBackBuffer(AsGLES30(color), AsGLES30(depth));
    m_CurrentFramebuffer = nullptr;
    SetBackBufferColorSurface(color);
    SetBackBufferDepthSurface(depth);
}

// Neither ends the pass nor issues the held clear. SetRenderTargets does both around this call,
// the first before it and the second after.
void GfxDeviceGLES30::BindDisplay()
{
    GetFramebufferCache().BindBackBuffer();
    m_CurrentFramebuffer = nullptr;
}

// Leaves m_CurrentFramebuffer as it is and restores the GL binding to match it, after work that
// bound other framebuffers for reading or drawing.
void GfxDeviceGLES30::RebindCurrent()
{
    if (m_CurrentFramebuffer != nullptr)
        BindAndInvalidate(*m_CurrentFramebuffer);
    else
        GetFramebufferCache().BindBackBuffer();
}

void GfxDeviceGLES30::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    // Only a clear of the whole display may wait. A scissored one covers a part, and could not be
    // merged with a whole clear or issued later under another scissor.
    if (m_CurrentFramebuffer == nullptr && IsScissorKnownOff())
    {
        HoldClear(clearFlags, color, depth, stencil);
        return;
    }
    // Keeps the order when the display is cleared with a scissor: the older whole clear goes
    // first. With a render texture as target this does nothing and the display's clear goes on
    // waiting.
    IssueHeldClear();
    m_PassHasWork = true;
    GfxDeviceGLES::Clear(clearFlags, color, depth, stencil);
}

// Merges by buffer. If a clear of colour alone follows BeginFrame's clear of everything, just the
// colour value changes; depth 1 and stencil 0 stay held, and one GL clear does the work of two.
// The widened mark is left alone.
void GfxDeviceGLES30::HoldClear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    // Nothing reached the display since the clear held before: the later values win.
    m_HeldClear.flags |= clearFlags;
    if (clearFlags & kGfxClearColor)
        m_HeldClear.color = color;
    if (clearFlags & kGfxClearDepth)
        m_HeldClear.depth = depth;
    if (clearFlags & kGfxClearStencil)
        m_HeldClear.stencil = stencil;
}

void GfxDeviceGLES30::BeforeDrawCall(bool immediateMode)
{
    // Issued after the draw, the clear would wipe out what was drawn.
    IssueHeldClear();
    m_PassHasWork = true;
    GfxDeviceGLES::BeforeDrawCall(immediateMode);
}

void GfxDeviceGLES30::EndPass()
{
    if (m_PassHasWork)
        m_FramesInFlight.PassEnded();
    m_PassHasWork = false;
}

void GfxDeviceGLES30::IssueHeldClear()
{
    // The held clear belongs to the display, so with a render texture as target it stays held.
    if (m_HeldClear.flags == 0 || m_CurrentFramebuffer != nullptr)
        return;
    // Copied and emptied before GL is called, so the same clear cannot be issued twice.
    const HeldClear held = m_HeldClear;
    m_HeldClear = HeldClear{};
    if (held.widened)
        gl().Viewport(0, 0, 4096, 4096);
    ClearKeepingDrawState(held.flags, held.color, held.depth, held.stencil);
    if (held.widened)
    {
        // The wide viewport went straight to GL, so the device's own viewport has to be set again
        // for the draws that follow.
        int viewport[4];
        GetViewport(viewport);
        gl().Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    // A clear is work for the driver, so a pass holding nothing else still counts when it ends.
    m_PassHasWork = true;
}

void GfxDeviceGLES30::IssueHeldClearBeforeReading(const RenderSurfaceBase* surface)
{
    // The detour below is needed just when a clear is waiting, the surface is the display's and a
    // render texture is bound. In the other cases IssueHeldClear decides by itself: it draws if
    // the display is bound and does nothing otherwise.
    if (m_HeldClear.flags == 0 || surface == nullptr || !surface->backBuffer || m_CurrentFramebuffer == nullptr)
    {
        IssueHeldClear();
        return;
    }
    // BindDisplay clears the member, so the record is kept here and put back before RebindCurrent,
    // which reads it.
    FramebufferRecordGLES30* const current = m_CurrentFramebuffer;
    BindDisplay();
    IssueHeldClear();
    m_CurrentFramebuffer = current;
    RebindCurrent();
}

bool GfxDeviceGLES30::ActiveTargetHasColor() const
{
    // The display always counts as having colour. For a depth-only target the result is false, and
    // EffectiveColorWriteMask then turns each mask into 0.
    return m_CurrentFramebuffer == nullptr || m_CurrentFramebuffer->FirstColor() != nullptr;
}

RenderSurfaceBase* GfxDeviceGLES30::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int dimension, int format, uint32_t flags)
{
    if (flags & kFlagDummy)
        return new DummyRenderSurfaceGLES30(width, height, true, false);
    // The sRGB flag overrides the format argument: the surface is then 8-bit sRGB with alpha
    // whatever format was asked for.
    const GLenum internalFormat =
        (flags & RenderSurfaceBase::kSRGB) ? GL_SRGB8_ALPHA8 : GetColorRenderTextureFormatGLES3(format);
    if (internalFormat == 0)
    {
        ErrorStringFormat("Render texture format %d has no colour storage", format);
        return nullptr;
    }
    // A texture is drawn into directly only with fewer than 2 samples. A texture with 4 samples
    // asked for gets a multisampled renderbuffer instead, and its pixels reach the texture through
    // a resolve. Without a texture the storage is a renderbuffer at any sample count.
    RenderSurfaceGLES30* surface = texture != 0 && samples < 2
                                       ? CreateRenderTextureSurface(dimension, texture, internalFormat, width, height)
                                       : CreateRenderBufferSurface(dimension, internalFormat, width, height, samples);
    if (surface != nullptr)
    {
        surface->colorSurface = 1;
        surface->flags = flags;
    }
    return surface;
}

RenderSurfaceBase* GfxDeviceGLES30::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             int depthFormat, uint32_t flags)
{
    if (depthFormat == kDepthFormatNone || (flags & kFlagDummy))
        return new DummyRenderSurfaceGLES30(width, height, false, false);
    // A shadow map is sampled later, so its format comes from the depth texture table rather than
    // the renderbuffer one.
    const bool shadowMap = (flags & RenderSurfaceBase::kShadowCompare) != 0;
    const GLenum internalFormat =
        shadowMap ? GetDepthTextureFormatGLES3(depthFormat) : GetDepthRenderbufferFormatGLES3(depthFormat);
    // Storage of no format would be a GL error and a framebuffer that never completes.
    if (internalFormat == GL_NONE)
    {
        ErrorStringFormat("Render texture depth format %d has no depth storage", depthFormat);
        return nullptr;
    }
    RenderSurfaceGLES30* surface = nullptr;
    // Same choice as for colour, but depth storage is always 2D here.
    if (texture == 0 || samples >= 2)
        surface = CreateRenderBufferSurface(kTexDim2D, internalFormat, width, height, samples);
    else
    {
        surface = CreateRenderTextureSurface(kTexDim2D, texture, internalFormat, width, height);
        if (shadowMap)
        {
            // Sampling then returns the result of comparing the reference with the stored depth,
            // passing when it is less or equal, instead of the depth itself. The calls act on
            // whatever is bound to GL_TEXTURE_2D, so a bind added before them would change the
            // wrong texture.
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    if (surface != nullptr)
        surface->flags = flags;
    return surface;
}

void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceBase*& handle)
{
    if (handle == nullptr)
        return;
    RenderSurfaceGLES30* surface = AsGLES30(handle);
    // The caller's pointer is cleared in each case, including for the device's own surfaces, which
    // are not deleted.
    handle = nullptr;
    // The display's surfaces belong to the device.
    if (surface == m_BackBufferColor.get() || surface == m_BackBufferDepth.get())
        return;
    // The display is bound before the cache drops records that use the surface; otherwise
    // m_CurrentFramebuffer could point at a record that is gone.
    if (m_CurrentFramebuffer != nullptr && m_CurrentFramebuffer->set.Uses(surface))
        BindDisplay();
    // Tests the member instead of calling GetFramebufferCache, which would create a cache just to
    // remove nothing from it.
    if (m_FramebufferCache)
        m_FramebufferCache->RemoveSurface(surface);
    delete surface;
}

// The mip level is ignored; the face goes into the set and so takes part in choosing the
// framebuffer.
void GfxDeviceGLES30::SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth, int,
                                       int face)
{
    count = std::clamp(count, 0, 4);
    RenderSurfaceBase* first = count > 0 && colors != nullptr ? colors[0] : nullptr;
    // The display is chosen only when the first colour and the depth are both back buffer
    // surfaces. A mix of one display surface and one other goes through the cache like other sets.
    if (first != nullptr && depth != nullptr && first->backBuffer && depth->backBuffer)
    {
        if (m_CurrentFramebuffer != nullptr)
        {
            EndPass();
            BindDisplay();
            ForgetBlendState();
            ++GetRealGfxDevice()->GetFrameStats().GetCounters().renderTargetChanges;
            // Has to follow BindDisplay, which makes the display current; before it the clear
            // would be skipped.
            IssueHeldClear();
        }
        return;
    }
    RenderTargetSetGLES30 set;
    set.count = count;
    for (int i = 0; i < count; ++i)
        set.colors[i] = AsGLES30(colors[i]);
    set.depth = AsGLES30(depth);
    set.face = face;
    // The cache is keyed by target set, so choosing the same targets again yields the same record.
    // The pointer comparison then avoids a rebind and keeps the pass open.
    FramebufferRecordGLES30* record = GetFramebufferCache().GetFramebuffer(set);
    if (record == m_CurrentFramebuffer)
        return;
    // Ends the pass while the old target is still bound, and clears the work flag so that the new
    // target starts without any.
    EndPass();
    BindAndInvalidate(*record);
    m_CurrentFramebuffer = record;
    // The new target may refuse colour: the next blend state applies its mask again.
    ForgetBlendState();
    ++GetRealGfxDevice()->GetFrameStats().GetCounters().renderTargetChanges;
}

void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    IssueHeldClearBeforeReading(source);
    // The destination matters too: a display clear still waiting after the blit would erase the
    // resolved pixels.
    IssueHeldClearBeforeReading(destination);
    m_PassHasWork = true;
    if (source == nullptr || destination == nullptr)
        return;
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const FramebufferRecordGLES30* from = cache.GetFramebuffer(SingleColorSet(AsGLES30(source)));
    const FramebufferRecordGLES30* to = cache.GetFramebuffer(SingleColorSet(AsGLES30(destination)));
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, from->name);
    gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, to->name);
    // One rectangle of the destination's size serves both sides. A multisampled blit in ES 3.0
    // needs identical rectangles, so a 512 by 256 destination takes the same 512 by 256 pixels
    // from the source, unscaled.
    const int w = destination->width, h = destination->height;
    gl().BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and the draw binding at once, which undoes the split made for
    // the blit.
    if (m_CurrentFramebuffer != nullptr)
        gl().BindFramebuffer(GL_FRAMEBUFFER, m_CurrentFramebuffer->name);
    else
        GetFramebufferCache().BindBackBuffer();
}

// The depth is taken from the current target; the arguments describe the destination. The colour
// surface only completes the destination's framebuffer set and may be null, as no colour is
// copied.
void GfxDeviceGLES30::ResolveDepth(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    IssueHeldClearBeforeReading(color);
    IssueHeldClearBeforeReading(depth);
    m_PassHasWork = true;
    if (depth == nullptr)
        return;
    RenderTargetSetGLES30 set;
    set.count = color != nullptr ? 1 : 0;
    set.colors[0] = color != nullptr ? AsGLES30(color) : nullptr;
    set.depth = AsGLES30(depth);
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const FramebufferRecordGLES30* to = cache.GetFramebuffer(set);
    gl().BindFramebuffer(GL_FRAMEBUFFER, to->name);
    const GLenum none = GL_NONE;
    gl().ReadBuffer(none);
    // Without a target of its own the display's framebuffer is the source.
    const GLuint from = m_CurrentFramebuffer != nullptr ? m_CurrentFramebuffer->name : cache.GetBackBufferName();
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, to->name);
    const int w = depth->width, h = depth->height;
    // GL accepts no filter but GL_NEAREST for depth.
    gl().BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    if (m_CurrentFramebuffer != nullptr)
        gl().BindFramebuffer(GL_FRAMEBUFFER, m_CurrentFramebuffer->name);
    else
        cache.BindBackBuffer();
}

void GfxDeviceGLES30::DiscardContents(RenderSurfaceBase* handle)
{
    IssueHeldClear();
    if (handle == nullptr)
        return;
    RenderSurfaceGLES30* surface = AsGLES30(handle);
    if (m_CurrentFramebuffer != nullptr)
    {
        // A surface attached to the bound framebuffer can be invalidated at once. Its slot gives
        // the attachment name, so colour 1 becomes GL_COLOR_ATTACHMENT0 + 1, and a surface found
        // in several slots is listed for each.
        const RenderTargetSetGLES30& set = m_CurrentFramebuffer->set;
        std::vector<GLenum> attachments;
        for (int i = 0; i < set.count && i < 4; ++i)
            if (set.colors[i] == surface)
                attachments.push_back(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
        if (set.depth == surface)
            attachments.push_back(GL_DEPTH_STENCIL_ATTACHMENT);
        if (!attachments.empty())
        {
            gl().InvalidateFramebuffer(GL_FRAMEBUFFER, static_cast<GLsizei>(attachments.size()), attachments.data());
            return;
        }
    }
    // Reached when the display is the target or the surface is not attached to the current one.
    // glInvalidateFramebuffer acts on the bound framebuffer, so the discard is just noted on the
    // surface.
    surface->invalidateFlags |= 1u;
}

RenderSurfaceBase* GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    // The display has a single colour target, so other indices give null.
    if (m_CurrentFramebuffer == nullptr)
        return index == 0 ? m_BackBufferColor.get() : nullptr;
    return index >= 0 && index < m_CurrentFramebuffer->set.count ? m_CurrentFramebuffer->set.colors[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    return m_CurrentFramebuffer != nullptr ? m_CurrentFramebuffer->set.depth : m_BackBufferDepth.get();
}

void GfxDeviceGLES30::BeginFrame()
{
    m_InsideFrame = true;
    if (!GetGraphicsCaps().beginFrameClearWorkaround)
        return;
    // The clear held below can be issued only with the display current.
    if (m_CurrentFramebuffer != nullptr)
        BindDisplay();
    // The frame's clear of the whole display, unscissored and with the viewport a driver may
    // clip clears to widened: held as any whole clear is, until the display is used.
    HoldClear(kGfxClearAll, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    // Survives later clears merged into this one, and is reset with the rest when the clear is
    // issued.
    m_HeldClear.widened = true;
}

void GfxDeviceGLES30::EndFrameRenderTargets()
{
    // The invalidation acts on the bound framebuffer, so with a render texture current it would
    // throw away that texture's depth.
    if (m_CurrentFramebuffer != nullptr)
        return;
    // The display's own framebuffer names its depth buffer GL_DEPTH.
    const GLenum depth = GetFramebufferCache().GetBackBufferName() != 0 ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    // Depth is not needed once the frame is finished, and a tiled GPU can then skip writing it to
    // memory. Colour is left out because it is still to be shown.
    gl().InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

// Writes width * height * 4 bytes of RGBA to rgbaOut, bottom row first as GL reads them. The
// source is the current target, whether render texture or display.
bool GfxDeviceGLES30::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgbaOut)
{
    IssueHeldClear();
    if (rgbaOut == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0)
    {
        ErrorString("Screenshot capture needs a positive size and a destination");
        return false;
    }
    // An incomplete framebuffer has no pixels to read: the capture fails.
    if (gl().CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        ErrorString("Screenshot capture: the bound framebuffer is incomplete");
        return false;
    }
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    // Rows must follow each other without padding. A 3-pixel row is 12 bytes, which an alignment
    // of 8 left by other code would stretch to 16.
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    if (m_CurrentFramebuffer != nullptr)
    {
        int index = 0;
        RenderSurfaceGLES30* color = m_CurrentFramebuffer->FirstColor(&index);
        if (color == nullptr || !IsScreenshotFormat(color->GetInternalFormat()))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        const GLenum readBuffer = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
        // glReadPixels fails on a multisampled framebuffer, so just the single-sampled case is
        // read directly; the other is resolved first.
        if (color->samples <= 1)
        {
            gl().ReadBuffer(readBuffer);
            gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
            return true;
        }
        const FramebufferRecordGLES30* resolve =
            cache.GetFramebufferForFormats(color->GetInternalFormat(), 0, color->width, color->height);
        // Only the draw binding changes, so the current target is still the one read by the
        // ReadBuffer and the blit below.
        gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
        gl().ReadBuffer(readBuffer);
        // Starts at the origin so that pixels keep their coordinates in the resolve buffer. With x
        // 10 and width 100 it copies columns 0 to 110, and the read below still begins at 10.
        gl().BlitFramebuffer(0, 0, x + width, y + height, 0, 0, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl().BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
        gl().ReadBuffer(GL_COLOR_ATTACHMENT0);
        gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
        BindAndInvalidate(*m_CurrentFramebuffer);
        return true;
    }
    if (!DisplayIsMultisampled())
    {
        gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
        return true;
    }
    // No display size is at hand here, so the resolve buffer is made just large enough to reach
    // the far corner of the requested area.
    const FramebufferRecordGLES30* resolve =
        cache.GetFramebufferForFormats(GetBackBufferColorFormat(), 0, x + width, y + height);
    gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
    SetDrawBuffer(GL_COLOR_ATTACHMENT0);
    gl().BlitFramebuffer(0, 0, x + width, y + height, 0, 0, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
    gl().ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    cache.BindBackBuffer();
    // GL_BACK is valid only for framebuffer 0, and GL_COLOR_ATTACHMENT0 only for framebuffer
    // objects, so the stored name decides.
    gl().ReadBuffer(cache.GetBackBufferName() != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    return true;
}

bool GfxDeviceGLES30::ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX,
                                    int destY)
{
    uint8_t* destination = ReadbackDestination(image, width, height, destX, destY);
    if (destination == nullptr)
        return false;
    IssueHeldClear();
    // The capture can write straight into the image when the layouts agree: RGBA32 with no gap
    // between rows, such as a 64-pixel width and 256 bytes a row. The destination row needs no
    // test, as the pointer already includes it.
    if (image.format == kTexFormatRGBA32 && destX == 0 && image.rowBytes == width * 4)
        return CaptureScreenshot(x, y, width, height, destination);
    // Other formats or strides go through a packed RGBA copy, which blitImage converts row by row.
    // The casts come before the multiplication so that a large size does not overflow int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!CaptureScreenshot(x, y, width, height, rgba.data()))
        return false;
    const GfxImageView source = {kTexFormatRGBA32, width, height, width * 4, rgba.data()};
    const GfxImageView target = {image.format, width, height, image.rowBytes, destination};
    return GetTextureFormatServices().blitImage(target, source);
}

// Returns false for a target without colour. For the display it leaves width and height as the
// caller set them, and samples is 2 for any multisampled display, not the real count.
bool GfxDeviceGLES30::GetReadSource(GLenum& format, int& width, int& height, GLenum& readBuffer, int& samples)
{
    if (m_CurrentFramebuffer != nullptr)
    {
        int index = 0;
        const RenderSurfaceGLES30* color = m_CurrentFramebuffer->FirstColor(&index);
        if (color == nullptr)
            return false;
        format = color->GetInternalFormat();
        width = color->width;
        height = color->height;
        readBuffer = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
        samples = color->samples;
        return true;
    }
    format = GetBackBufferColorFormat();
    readBuffer = GetFramebufferCache().GetBackBufferName() != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    samples = DisplayIsMultisampled() ? 2 : 1;
    return true;
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceBase* handle, int x, int y, int width, int height)
{
    IssueHeldClear();
    m_PassHasWork = true;
    if (handle == nullptr)
        return;
    RenderSurfaceGLES30* destination = AsGLES30(handle);
    if (destination->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    GLenum sourceFormat = 0, readBuffer = GL_BACK;
    int sourceWidth = x + width, sourceHeight = y + height, samples = 1;
    if (!GetReadSource(sourceFormat, sourceWidth, sourceHeight, readBuffer, samples))
        return;
    if (m_CurrentFramebuffer == nullptr)
    {
        sourceWidth = x + width;
        sourceHeight = y + height;
    }
    // The quickest path: a single-sampled display is copied into the texture without a second
    // framebuffer. SetTexture binds the destination first, as the copy writes to the bound
    // texture.
    if (destination->GetKind() == kSurfaceTexture2D && m_CurrentFramebuffer == nullptr && samples <= 1)
    {
        SetTexture(kShaderFragment, 0, 0, destination->textureID, kTexDim2D, kInfiniteMipBias);
        gl().CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const FramebufferRecordGLES30* target = cache.GetFramebuffer(SingleColorSet(destination));
    // A multisampled blit in ES 3.0 can neither convert formats nor move pixels. When either is
    // needed, the source is first copied unchanged into a buffer of its own format, and the last
    // blit converts and shifts from there.
    if (sourceFormat != destination->GetInternalFormat() || x != 0 || y != 0)
    {
        const FramebufferRecordGLES30* resolve =
            cache.GetFramebufferForFormats(sourceFormat, 0, sourceWidth, sourceHeight);
        gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
        // Set while the source is still bound for reading, since the read buffer is state of that
        // framebuffer.
        gl().ReadBuffer(readBuffer);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
        gl().BlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight, GL_COLOR_BUFFER_BIT,
                             GL_NEAREST);
        gl().BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
        gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
        gl().ReadBuffer(GL_COLOR_ATTACHMENT0);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
    }
    else
    {
        gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
        gl().ReadBuffer(readBuffer);
    }
    // Moves the area to the destination's origin. Grabbing 128 by 64 at 16, 8 from a multisampled
    // display first resolves 0, 0 to 144, 72, then copies 16, 8 to 144, 72 onto 0, 0 to 128, 64.
    gl().BlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    RebindCurrent();
    // The grab may have selected another attachment, such as the first colour found in slot 1, so
    // the usual read buffer is set again once the target is bound.
    gl().ReadBuffer(m_CurrentFramebuffer != nullptr || cache.GetBackBufferName() != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
}

} // namespace Orvex
