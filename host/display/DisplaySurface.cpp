/*
 * Builds the buffers a frame is drawn into and carries the finished frame to the drawable.
 * Configure chooses the layout: the drawable's own framebuffer 0, a texture target when the
 * rendering size differs, and multisampled renderbuffers in front of either. SetAsBackBuffer
 * directs drawing there; Present then resolves the samples, serves a requested screenshot, scales
 * the picture onto the drawable and shows it. When a graphics device exists, the buffers are also
 * described to it by records that must follow each rebuild. GL calls act on the current context,
 * so methods either switch to their drawable through ScopedContextSwitch or expect the caller to
 * have done so.
 */
#include "host/display/DisplaySurface.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "host/device/GpuSupport.h"
#include "host/display/EngineHostInterface.h"
#include "host/display/PictureFit.h"
#include "host/screenshots/ScreenshotCapture.h"
#include "host/screenshots/SuperSizePasses.h"
#include "platform/uikit/Application.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// The drawable last entered through ScopedContextSwitch, not owned. A direct MakeCurrent does not
// update it, so the switch asks the surface itself whether it is current.
platform::uikit::GlSurface* g_CurrentSurface = nullptr;
}

// OpenGL ES 3 has these features in its core, so the extension names are queried only for older
// versions. Those queries need a current context.
SurfaceExtensions DetectSurfaceExtensions(int apiVersion)
{
    SurfaceExtensions extensions;
    extensions.msaa = apiVersion >= 3 || QueryGLExtension("GL_APPLE_framebuffer_multisample") ||
                      QueryGLExtension("GL_EXT_multisampled_render_to_texture");
    extensions.discard = apiVersion >= 3 || QueryGLExtension("GL_EXT_discard_framebuffer");
    extensions.packedDepthStencil = apiVersion >= 3 || QueryGLExtension("GL_OES_packed_depth_stencil");
    return extensions;
}

void CheckGLError(const char* file, int line)
{
    // glGetError also clears the flag it returns, so an error is reported at the first check after
    // it, which need not be next to the call that caused it.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintConsole("OpenGLES error 0x%04X in %s:%i\n", static_cast<unsigned>(error), file, line);
}

namespace
{
// Leaves the new renderbuffer bound. A sample count of 0 or 1 gives plain storage.
GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples)
{
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    ORVEX_CHECK_GL();
    return renderbuffer;
}

bool FramebufferComplete(const char* what)
{
    // Tests whichever framebuffer is bound, so the caller binds the one that the name in the
    // message refers to.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    PrintConsole("The %s framebuffer is incomplete (0x%04X)\n", what, static_cast<unsigned>(status));
    return false;
}

// glReadPixels delivers the bottom row first, and this returns the top row first: with a height of
// 3, output row 0 is copied from row 2. The framebuffer read stays bound afterwards.
void ReadFramebuffer(GLuint framebuffer, int width, int height, std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    ORVEX_CHECK_GL();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
}
} // namespace

DisplaySurface::~DisplaySurface()
{
    // The device's records go first, because they describe the buffers that ReleaseBuffers
    // deletes.
    ReleaseSurfaceRecords();
    // Without framebuffers of its own the surface has no GL objects to delete, and the context
    // switch is spared.
    if (m_TargetFB != 0 || m_MsaaFB != 0)
    {
        ScopedContextSwitch context(m_Drawable);
        ReleaseBuffers();
    }
    // The drawable may go with this surface: no later switch may return to it.
    if (g_CurrentSurface == &m_Drawable)
        g_CurrentSurface = nullptr;
}

int DisplaySurface::Width() const
{
    return m_Drawable.Width();
}
int DisplaySurface::Height() const
{
    return m_Drawable.Height();
}
int DisplaySurface::TargetWidth() const
{
    // Without a requested size this follows the drawable, so the value can change when a window is
    // resized, with no call to Configure.
    return m_Params.targetWidth > 0 ? m_Params.targetWidth : Width();
}
int DisplaySurface::TargetHeight() const
{
    return m_Params.targetHeight > 0 ? m_Params.targetHeight : Height();
}

unsigned DisplaySurface::EngineFramebuffer() const
{
    // 0 is a valid result: it names the drawable's own framebuffer, used when there is neither
    // scaling nor multisampling.
    return m_MsaaFB != 0 ? m_MsaaFB : m_TargetFB;
}

void DisplaySurface::ReleaseBuffers()
{
    const GLuint framebuffers[] = {m_TargetFB, m_MsaaFB};
    const GLuint renderbuffers[] = {m_TargetDepth, m_MsaaColor, m_MsaaDepth};
    // GL ignores the name 0 when deleting, so layouts that lack some of these buffers need no
    // tests. Resetting the members to 0 matters because other methods read 0 as "not built".
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    glDeleteTextures(1, &m_TargetColor);
    m_TargetFB = m_TargetColor = m_TargetDepth = m_MsaaFB = m_MsaaColor = m_MsaaDepth = 0;
    ORVEX_CHECK_GL();
}

void DisplaySurface::HandOverSurfaceBuffers()
{
    if (!IsGfxDevice())
        return;
    const int api = m_Drawable.ApiVersion();
    const int samples = std::max(m_MsaaSamples, 1);
    // Multisampled: the colour renderbuffer; scaled: the target texture; else the drawable's own buffers.
    const GLuint texture = m_MsaaFB == 0 ? m_TargetColor : 0;
    m_EngineColorRecord = CreateBackBufferColorSurface(api, m_EngineColorRecord, texture, m_MsaaColor, TargetWidth(),
                                                       TargetHeight(), true, samples, true);
    m_EngineDepthRecord = CreateBackBufferDepthSurface(api, m_EngineDepthRecord, 0, DepthBuffer(), TargetWidth(),
                                                       TargetHeight(), m_Params.use24bitDepth, samples, true);
    RegisterBackBufferFramebuffer(api, m_EngineColorRecord, m_EngineDepthRecord, EngineFramebuffer());
    // Drawing goes straight to framebuffer 0 in this case, so the engine's records already
    // describe the drawable and no second pair is needed.
    if (m_TargetFB == 0 && m_MsaaFB == 0)
        return;
    // The second pair describes the drawable itself, at its own size and with one sample. For a
    // 1280 x 720 target on a 1920 x 1080 drawable, the engine's pair is 1280 x 720 and this one
    // 1920 x 1080.
    m_SystemColorRecord =
        CreateBackBufferColorSurface(api, m_SystemColorRecord, 0, 0, Width(), Height(), true, 1, true);
    m_SystemDepthRecord =
        CreateBackBufferDepthSurface(api, m_SystemDepthRecord, 0, 0, Width(), Height(), m_Params.use24bitDepth, 1, true);
    RegisterBackBufferFramebuffer(api, m_SystemColorRecord, m_SystemDepthRecord, 0);
}

void DisplaySurface::ReleaseSurfaceRecords()
{
    if (m_EngineColorRecord == nullptr && m_EngineDepthRecord == nullptr && m_SystemColorRecord == nullptr &&
        m_SystemDepthRecord == nullptr)
        return;
    if (IsGfxDevice())
    {
        const int api = m_Drawable.ApiVersion();
        // Runs while the records still exist, so that cameras on them can be taken off before they
        // are destroyed.
        ResetCamerasOnSurfaces(m_EngineColorRecord, m_EngineDepthRecord);
        DestroyBackBufferColorSurface(api, m_EngineColorRecord);
        DestroyBackBufferDepthSurface(api, m_EngineDepthRecord);
        DestroyBackBufferColorSurface(api, m_SystemColorRecord);
        DestroyBackBufferDepthSurface(api, m_SystemDepthRecord);
    }
    // Null records make a second call return early and make SetAsBackBuffer create new ones.
    m_EngineColorRecord = m_EngineDepthRecord = m_SystemColorRecord = m_SystemDepthRecord = nullptr;
}

void DisplaySurface::Configure(const RenderingSurfaceParams& params, int apiVersion)
{
    ScopedContextSwitch context(m_Drawable);
    // The code below sets only the buffers its layout needs. A multisample framebuffer left from
    // an earlier layout would still be chosen by EngineFramebuffer.
    ReleaseBuffers();
    m_Params = params;
    // Scaling onto the drawable and multisampling need OpenGL ES 3.
    if (apiVersion < 3)
        m_Params.targetWidth = m_Params.targetHeight = m_Params.msaaSamples = 0;
    // Read after the reset for older versions, so there the target equals the drawable and the
    // scaling branch is skipped.
    const int width = TargetWidth();
    const int height = TargetHeight();
    const GLenum depthFormat = params.use24bitDepth ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    const GLenum depthAttachment = params.use24bitDepth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    // Requests are limited to 4 samples, so 8 becomes 4. A single sample is the same as none and
    // becomes 0, which lets later code read any non-zero count as multisampled.
    m_MsaaSamples = std::clamp(m_Params.msaaSamples, 0, 4);
    if (m_MsaaSamples == 1)
        m_MsaaSamples = 0;

    // Equal sizes need no target texture: m_TargetFB stays 0, and drawing or resolving goes
    // directly to the drawable.
    if (width != Width() || height != Height())
    {
        glGenTextures(1, &m_TargetColor);
        glBindTexture(GL_TEXTURE_2D, m_TargetColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &m_TargetFB);
        glBindFramebuffer(GL_FRAMEBUFFER, m_TargetFB);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_TargetColor, 0);
        // With multisampling, depth testing happens in the multisample framebuffer; the target
        // then receives only resolved colour and needs no depth buffer.
        if (m_MsaaSamples == 0)
        {
            m_TargetDepth = MakeRenderbuffer(depthFormat, width, height, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, m_TargetDepth);
        }
        FramebufferComplete("target");
    }
    if (m_MsaaSamples > 1)
    {
        // Colour and depth take the same sample count, without which the framebuffer would be
        // incomplete.
        m_MsaaColor = MakeRenderbuffer(GL_RGBA8, width, height, m_MsaaSamples);
        m_MsaaDepth = MakeRenderbuffer(depthFormat, width, height, m_MsaaSamples);
        glGenFramebuffers(1, &m_MsaaFB);
        glBindFramebuffer(GL_FRAMEBUFFER, m_MsaaFB);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_MsaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, m_MsaaDepth);
        FramebufferComplete("multisample");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, EngineFramebuffer());
    ORVEX_CHECK_GL();
    // The texture and framebuffer bindings above are not in the device's cache.
    if (IsGfxDevice())
    {
        GetGfxDevice()->InvalidateState();
        HandOverSurfaceBuffers();
    }
}

void DisplaySurface::ResolveMultisample()
{
    if (m_MsaaFB == 0)
        return;
    // When nothing is scaled m_TargetFB is 0, so the samples resolve straight into the drawable.
    // The read and draw bindings stay changed, and later drawing has to bind its own framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_MsaaFB);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_TargetFB);
    // Source and destination rectangles are equal because a multisample resolve cannot scale;
    // scaling is left to BlitTargetToSystem.
    glBlitFramebuffer(0, 0, TargetWidth(), TargetHeight(), 0, 0, TargetWidth(), TargetHeight(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    const GLenum discard[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    // Depth and stencil are not needed once the colour is resolved, so the driver need not write
    // them back to memory. Their contents are undefined afterwards.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
    ORVEX_CHECK_GL();
}

void DisplaySurface::BlitTargetToSystem()
{
    // Without a target the picture is already in the drawable's framebuffer.
    if (m_TargetFB == 0)
        return;
    // Through the device where it can draw the blit; a framebuffer blit otherwise (no device or shader yet).
    if (m_SystemColorRecord != nullptr && m_SystemDepthRecord != nullptr && CanBlitTargetToBackBuffer())
    {
        SetBackBufferSurfaces(m_Drawable.ApiVersion(), m_SystemColorRecord, m_SystemDepthRecord);
        BlitTargetToBackBuffer(m_TargetColor, TargetWidth(), TargetHeight(), Width(), Height());
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_TargetFB);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const PictureRect picture = FitPicture(float(TargetWidth()), float(TargetHeight()), float(Width()), float(Height()));
    const int x = int(std::lround(picture.x));
    const int y = int(std::lround(picture.y));
    // An offset means the picture leaves part of the drawable uncovered. The clear makes that part
    // black; otherwise it would show whatever the buffer held.
    if (x != 0 || y != 0)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The target has a single sample, so unlike the resolve this blit may change the size and
    // filter linearly.
    glBlitFramebuffer(0, 0, TargetWidth(), TargetHeight(), x, y, x + int(std::lround(picture.width)),
                      y + int(std::lround(picture.height)), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ORVEX_CHECK_GL();
}

bool DisplaySurface::HasStorage()
{
    ScopedContextSwitch context(m_Drawable);
    bool outOfMemory = false;
    // The first loop collects errors pending from earlier calls such as buffer allocation, the
    // second those raised by binding the drawable. Errors other than out of memory are dropped,
    // and framebuffer 0 stays bound.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        outOfMemory = outOfMemory || error == GL_OUT_OF_MEMORY;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        outOfMemory = outOfMemory || error == GL_OUT_OF_MEMORY;
    return !outOfMemory;
}

void DisplaySurface::SetAsBackBuffer()
{
    // Binding a lost window's framebuffer has the driver size its buffers by a window that is not there.
    if (m_Drawable.Lost())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, EngineFramebuffer());
    ORVEX_CHECK_GL();
    if (IsGfxDevice())
    {
        // Configure makes the records only when a device exists. A surface configured before the
        // device was created gets them here, on first use.
        if (m_EngineColorRecord == nullptr)
            HandOverSurfaceBuffers();
        // The records are set before the back buffer is made active, so that the activation
        // applies to this surface's buffers. The viewport takes the rendering size, not the
        // drawable's.
        SetBackBufferSurfaces(m_Drawable.ApiVersion(), m_EngineColorRecord, m_EngineDepthRecord);
        GetGfxDevice()->SetBackBufferActive();
        GetGfxDevice()->SetViewport(0, 0, TargetWidth(), TargetHeight());
        return;
    }
    glViewport(0, 0, TargetWidth(), TargetHeight());
    ORVEX_CHECK_GL();
}

void DisplaySurface::ClearBackBuffer()
{
    // Clears whatever is the current target, so SetAsBackBuffer has to run first.
    const ColorRGBAf& color = m_ClearColor;
    if (IsGfxDevice())
    {
        GetGfxDevice()->Clear(kGfxClearAll, color, 1.0f, 0);
        return;
    }
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ORVEX_CHECK_GL();
}

bool DisplaySurface::RequestScreenshot(const std::string& path, int superSize)
{
    if (!m_AllowScreenshot)
        return false;
    // This only files the request; the picture is taken during a later Present of a surface that
    // allows screenshots.
    RequestScreenshotAtPath(path, superSize);
    return true;
}

bool DisplaySurface::ReadResolvedRect(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const
{
    // The rectangle must lie wholly inside the target: on a width of 1280, x = 1200 with a width
    // of 100 ends at 1300 and is refused.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > TargetWidth() || y + height > TargetHeight())
        return false;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    ORVEX_CHECK_GL(); // reports an earlier error, so that only the read's own is judged below
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is read. Rows stay
    // bottom first here, unlike in ReadPixels.
    glBindFramebuffer(GL_FRAMEBUFFER, ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const bool read = glGetError() == GL_NO_ERROR;
    // Puts the engine's framebuffer back, so that drawing after the read does not land in the
    // resolved one.
    glBindFramebuffer(GL_FRAMEBUFFER, EngineFramebuffer());
    return read;
}

bool DisplaySurface::ReadPixels(std::vector<std::uint8_t>& rgba) const
{
    if (TargetWidth() <= 0 || TargetHeight() <= 0)
        return false;
    // Gives the picture at rendering size, as of the last resolve.
    ReadFramebuffer(ResolvedFramebuffer(), TargetWidth(), TargetHeight(), rgba);
    return true;
}

bool DisplaySurface::ReadSystemPixels(std::vector<std::uint8_t>& rgba) const
{
    if (Width() <= 0 || Height() <= 0)
        return false;
    // Reads framebuffer 0, so the result has the drawable's size and includes any black borders
    // around the picture.
    ReadFramebuffer(0, Width(), Height(), rgba);
    return true;
}

bool DisplaySurface::Present()
{
    ScopedContextSwitch context(m_Drawable);
    ResolveMultisample();
    // Sits between resolve and scaling, so a screenshot has the rendering size whatever the window
    // measures.
    if (m_AllowScreenshot && IsScreenshotRequested())
    {
        ScreenshotSource source;
        source.width = TargetWidth();
        source.height = TargetHeight();
        source.read = [this](int x, int y, int width, int height, std::vector<std::uint8_t>& rgba)
        { return ReadResolvedRect(x, y, width, height, rgba); };
        // The callbacks hold references to this local object, so they must not be called after
        // CaptureRequestedScreenshot returns.
        SuperSizePasses passes;
        source.beginPasses = [&passes](int factor) { passes.Begin(factor); };
        source.renderPass = [this, &passes](int row, int column, int factor)
        {
            // The resolve at the end of a pass leaves other framebuffers bound, so each pass binds
            // the engine's again. Resolving after the pass is what lets source.read see its
            // pixels.
            glBindFramebuffer(GL_FRAMEBUFFER, EngineFramebuffer());
            passes.Render(row, column, factor);
            ResolveMultisample();
        };
        source.endPasses = [&passes] { passes.End(); };
        CaptureRequestedScreenshot(source);
    }
    // The optional callback runs while the frame is complete at rendering size and before it is
    // scaled onto the drawable.
    if (m_FrameResolved)
        m_FrameResolved();
    // A window resized while the frame was drawn: the picture fills the
    // window's new size, to which the driver takes the buffer it shows.
    m_Drawable.FollowWindowSize();
    // A lost window has no buffers to draw into, so the frame ends here and the caller gets false.
    if (m_Drawable.Lost())
        return false;
    BlitTargetToSystem();
    return m_Drawable.Present();
}

// m_Switched is settled before MakeCurrent, as the surface would report itself current afterwards.
// Nesting on the same drawable, as when PresentAllButMain calls Configure, therefore switches
// nothing in the inner scope.
ScopedContextSwitch::ScopedContextSwitch(platform::uikit::GlSurface& surface)
    : m_Previous(g_CurrentSurface), m_Switched(!surface.IsCurrent())
{
    if (m_Switched)
        surface.MakeCurrent();
    g_CurrentSurface = &surface;
}

ScopedContextSwitch::~ScopedContextSwitch()
{
    // With no earlier surface recorded the new context simply stays current. DisplayManager
    // therefore calls RestoreMainContext after its scopes instead of relying on this.
    if (m_Switched && m_Previous != nullptr)
        m_Previous->MakeCurrent();
    g_CurrentSurface = m_Previous != nullptr ? m_Previous : g_CurrentSurface;
}

} // namespace Orvex
