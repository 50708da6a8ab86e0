#pragma once

// A test's off-screen OpenGL ES context on Mesa with the engine's graphics
// device of the same version on it, viewport and matrices reset to the
// identity over the whole surface. Not part of the product.

#include "platform/egl/GlesContext.h"

#include <memory>
#include <string>

namespace Orvex::engine_test
{
class HeadlessGfxDevice
{
public:
    HeadlessGfxDevice() = default;
    ~HeadlessGfxDevice() { Stop(); }
    HeadlessGfxDevice(const HeadlessGfxDevice&) = delete;
    HeadlessGfxDevice& operator=(const HeadlessGfxDevice&) = delete;

    // False, with the reason, when EGL gives no context (the caller fails)
    // or the device does not start.
    bool Start(int apiVersion, int width, int height, std::string* error);
    void Stop();
    bool HasDevice() const { return m_HasDevice; }

private:
    std::unique_ptr<::platform::egl::GlesContext> m_Context;
    bool m_HasDevice = false;
};

} // namespace Orvex::engine_test
