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

class DisplaySurface
{
public:
    explicit DisplaySurface(platform::uikit::GlSurface& drawable) : m_Drawable(drawable) {}

    platform::uikit::GlSurface& Drawable() { return m_Drawable; }
    int Width() const;
    int Height() const;

    // Makes this surface the device's back buffer, with the viewport over all of it.
    void SetAsBackBuffer();
    // Starts a frame from the clear colour, depth and stencil.
    void ClearBackBuffer();
    void SetClearColor(const ColorRGBAf& color) { m_ClearColor = color; }
    // Resolves the frame (taking a pending screenshot) and shows it.
    bool Present();

    // Called after the frame is resolved (and a pending screenshot taken), before it is shown.
    void SetFrameResolvedHook(std::function<void()> hook) { m_FrameResolved = std::move(hook); }
    void SetAllowScreenshot(bool allow) { m_AllowScreenshot = allow; }
    // Written as PNG at the next present; false when screenshots are not allowed yet.
    bool RequestScreenshot(const std::string& path);
    const std::string& LastScreenshotError() const { return m_ScreenshotError; }

    // The current frame, top row first, four bytes per pixel.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;

private:
    platform::uikit::GlSurface& m_Drawable;
    ColorRGBAf m_ClearColor{0, 0, 0, 1};
    bool m_AllowScreenshot = false;
    std::string m_PendingScreenshot;
    std::string m_ScreenshotError;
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
