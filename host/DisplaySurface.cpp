/*
 * Treats the front end's drawable as the back buffer of a frame: bind it, clear it, draw, then
 * present. Binding uses raw GL and then informs the graphics device; clearing goes through the
 * device when there is one. Present makes the drawable's context current, writes a pending
 * screenshot, runs the resolved hook and shows the frame. ScopedContextSwitch records the current
 * surface in a shared pointer, so that nested scopes can return to the one before.
 */
#include "host/DisplaySurface.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "host/GpuSupport.h"
#include "host/PngWriter.h"
#include "platform/uikit/Application.h"

#include <GLES2/gl2.h>

namespace
{
platform::uikit::GlSurface* g_CurrentSurface = nullptr;
}

SurfaceExtensions DetectSurfaceExtensions(int apiVersion)
{
    SurfaceExtensions extensions;
    // From version 3 on no extension is asked for, because OpenGL ES 3 has these features in its
    // core; below that each is looked up.
    extensions.msaa = apiVersion >= 3 || QueryGLExtension("GL_APPLE_framebuffer_multisample") ||
                      QueryGLExtension("GL_EXT_multisampled_render_to_texture");
    extensions.discard = apiVersion >= 3 || QueryGLExtension("GL_EXT_discard_framebuffer");
    extensions.packedDepthStencil = apiVersion >= 3 || QueryGLExtension("GL_OES_packed_depth_stencil");
    return extensions;
}

void CheckGLError(const char* file, int line)
{
    // glGetError returns a recorded error and clears it. The error may come from any GL call since
    // the last check, not just the one above the macro.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintConsole("OpenGLES error 0x%04X in %s:%i\n", static_cast<unsigned>(error), file, line);
}

int DisplaySurface::Width() const { return m_Drawable.Width(); }
int DisplaySurface::Height() const { return m_Drawable.Height(); }

void DisplaySurface::SetAsBackBuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ORVEX_CHECK_GL();
    glViewport(0, 0, Width(), Height());
    ORVEX_CHECK_GL();
    if (IsGfxDevice())
        GetGfxDevice()->SetBackBufferActive();
}

void DisplaySurface::ClearBackBuffer()
{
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

bool DisplaySurface::RequestScreenshot(const std::string& path)
{
    if (!m_AllowScreenshot)
        return false;
    // A second request before the next present replaces the first.
    m_PendingScreenshot = path;
    return true;
}

bool DisplaySurface::ReadPixels(std::vector<std::uint8_t>& rgba) const
{
    const int width = Width();
    const int height = Height();
    if (width <= 0 || height <= 0)
        return false;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    ORVEX_CHECK_GL();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(bottomUp.size());
    // glReadPixels delivers the bottom row first, so rows are copied in reverse: with height 3,
    // source row 2 becomes row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
    return true;
}

bool DisplaySurface::Present()
{
    ScopedContextSwitch context(m_Drawable);
    // The pixels are read before the present, since a swap need not preserve the back buffer.
    if (m_AllowScreenshot && !m_PendingScreenshot.empty())
    {
        std::vector<std::uint8_t> pixels;
        m_ScreenshotError.clear();
        if (!ReadPixels(pixels))
            m_ScreenshotError = "the surface has no pixels";
        else
            WritePng(m_PendingScreenshot, Width(), Height(), pixels, &m_ScreenshotError);
        if (!m_ScreenshotError.empty())
            ErrorStringFormat("Could not write the screenshot %s: %s", m_PendingScreenshot.c_str(),
                              m_ScreenshotError.c_str());
        // Cleared after a failure too, so a bad path is reported once and not again on every
        // frame.
        m_PendingScreenshot.clear();
    }
    if (m_FrameResolved)
        m_FrameResolved();
    return m_Drawable.Present();
}

ScopedContextSwitch::ScopedContextSwitch(platform::uikit::GlSurface& surface)
    : m_Previous(g_CurrentSurface), m_Switched(!surface.IsCurrent())
{
    if (m_Switched)
        surface.MakeCurrent();
    g_CurrentSurface = &surface;
}

ScopedContextSwitch::~ScopedContextSwitch()
{
    if (m_Switched && m_Previous != nullptr)
        m_Previous->MakeCurrent();
    // Without a previous surface this one stays recorded and its context stays current after the
    // scope.
    g_CurrentSurface = m_Previous != nullptr ? m_Previous : g_CurrentSurface;
}
