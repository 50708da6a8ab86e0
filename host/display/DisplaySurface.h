#pragma once

// The main display's rendering surface: the drawable of the front end with
// its colour and depth buffers, bound as the device's back buffer before each
// frame and presented after it. Screenshots are taken from it between the
// last draw and the present.

#include "engine/base/math/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::uikit
{
class GlSurface;
}

namespace Orvex
{
struct RenderSurfaceBase;

// Which surface features the context's extensions allow.
struct SurfaceExtensions
{
    bool msaa = false;
    bool discard = false;
    bool packedDepthStencil = false;
};
SurfaceExtensions DetectSurfaceExtensions(int apiVersion);

// Prints "OpenGLES error 0x%04X in %s:%i" for a pending GL error and goes on.
void CheckGLError(const char* file, int line);
#define ORVEX_CHECK_GL() CheckGLError(__FILE__, __LINE__)

// What the engine renders into: a size (0 or less: the drawable's size), a
// sample count and the depth precision.
struct RenderingSurfaceParams
{
    int targetWidth = 0;
    int targetHeight = 0;
    int msaaSamples = 0;
    bool use24bitDepth = true;
    bool operator==(const RenderingSurfaceParams&) const = default;
};

class DisplaySurface
{
public:
    explicit DisplaySurface(platform::uikit::GlSurface& drawable) : m_Drawable(drawable) {}
    ~DisplaySurface();
    DisplaySurface(const DisplaySurface&) = delete;
    DisplaySurface& operator=(const DisplaySurface&) = delete;

    platform::uikit::GlSurface& Drawable() { return m_Drawable; }
    // The drawable's (system) size.
    int Width() const;
    int Height() const;
    // The size the engine renders at.
    int TargetWidth() const;
    int TargetHeight() const;
    int MsaaSamples() const { return m_MsaaSamples; }
    // The renderbuffers the engine draws into; 0 while it draws straight into the drawable.
    unsigned ColorBuffer() const { return m_MsaaColor != 0 ? m_MsaaColor : m_TargetColor; }
    unsigned DepthBuffer() const { return m_MsaaDepth != 0 ? m_MsaaDepth : m_TargetDepth; }

    // Rebuilds the buffers the engine renders into. A size other than the
    // drawable's renders off screen and is scaled onto it at present; more
    // than one sample renders multisampled and is resolved at present
    // (OpenGL ES 3 only; on OpenGL ES 2 the engine renders at the drawable's
    // size, single-sampled).
    void Configure(const RenderingSurfaceParams& params, int apiVersion);
    const RenderingSurfaceParams& Params() const { return m_Params; }

    // False when the device could not give the drawable its storage: it says
    // so at the drawable's first use, and drawing into it would crash the driver.
    bool HasStorage();

    // Makes the engine's framebuffer the device's back buffer, with the viewport over all of it.
    void SetAsBackBuffer();
    // Starts a frame from the clear colour, depth and stencil.
    void ClearBackBuffer();
    void SetClearColor(const ColorRGBAf& color) { m_ClearColor = color; }
    // Resolves the frame (taking a pending screenshot) and shows it.
    bool Present();

    // Called after the frame is resolved (and a pending screenshot taken), before it is shown.
    void SetFrameResolvedHook(std::function<void()> hook) { m_FrameResolved = std::move(hook); }
    void SetAllowScreenshot(bool allow) { m_AllowScreenshot = allow; }
    // Written as PNG at the next present (see ScreenshotCapture.h); false when
    // this surface does not take screenshots (yet).
    bool RequestScreenshot(const std::string& path, int superSize = 0);
    // Reads a rectangle of the resolved frame at the target size, bottom row first.
    bool ReadResolvedRect(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const;

    // The resolved frame at the target size, top row first, four bytes per pixel.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // The drawable's own pixels at its size (what is shown).
    bool ReadSystemPixels(std::vector<std::uint8_t>& rgba) const;

private:
    void ReleaseBuffers();
    // The device's records of the buffers the engine renders into, made again after each rebuild.
    void HandOverSurfaceBuffers();
    void ReleaseSurfaceRecords();
    // The multisample resolve and the scale onto the drawable.
    void ResolveMultisample();
    void BlitTargetToSystem();
    unsigned EngineFramebuffer() const;
    unsigned ResolvedFramebuffer() const { return m_TargetFB; }

    platform::uikit::GlSurface& m_Drawable;
    RenderingSurfaceParams m_Params;
    int m_MsaaSamples = 0;
    unsigned m_TargetFB = 0; // 0: the drawable's own framebuffer
    unsigned m_TargetColor = 0;
    unsigned m_TargetDepth = 0;
    unsigned m_MsaaFB = 0;
    unsigned m_MsaaColor = 0;
    unsigned m_MsaaDepth = 0;
    RenderSurfaceBase* m_EngineColorRecord = nullptr;
    RenderSurfaceBase* m_EngineDepthRecord = nullptr;
    // The drawable's own framebuffer, while the engine renders elsewhere.
    RenderSurfaceBase* m_SystemColorRecord = nullptr;
    RenderSurfaceBase* m_SystemDepthRecord = nullptr;
    ColorRGBAf m_ClearColor{0, 0, 0, 1};
    bool m_AllowScreenshot = false;
    std::function<void()> m_FrameResolved;
};

// Makes a surface's context current for a scope and restores the previous
// surface's context after it.
class ScopedContextSwitch
{
public:
    explicit ScopedContextSwitch(platform::uikit::GlSurface& surface);
    ~ScopedContextSwitch();
    ScopedContextSwitch(const ScopedContextSwitch&) = delete;
    ScopedContextSwitch& operator=(const ScopedContextSwitch&) = delete;

private:
    platform::uikit::GlSurface* m_Previous;
    bool m_Switched;
};

} // namespace Orvex
