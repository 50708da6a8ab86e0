/*
 * Brings up an EGL context and the engine's graphics device on top of it, and takes both down in
 * reverse. The context has to be current before the GL loader is set and the device created, and
 * the device must exist before its viewport and matrices are set.
 */
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"

namespace Orvex::engine_test
{
bool HeadlessGfxDevice::Start(int apiVersion, int width, int height, std::string* error)
{
    ::platform::egl::GlesContextOptions options;
    options.apiVersion = apiVersion;
    options.width = width;
    options.height = height;
    m_Context = ::platform::egl::GlesContext::Create(options, error);
    if (!m_Context || !m_Context->MakeCurrent())
    {
        // A reason already written by Create is kept; the general text only fills an empty one.
        if (error != nullptr && error->empty())
            *error = "EGL cannot make the context current";
        m_Context.reset();
        return false;
    }
    SetGLProcAddressLoader(&::platform::egl::GetProcAddress);
    if (!CreateGraphicsDevice(apiVersion))
    {
        if (error != nullptr)
            *error = "the graphics device did not start";
        return false;
    }
    m_HasDevice = true;
    GfxDevice* device = GetGfxDevice();
    device->SetViewport(0, 0, width, height);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(identity);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    return true;
}

void HeadlessGfxDevice::Stop()
{
    // The flag lets Stop run twice, or after a failed Start, without destroying a device that
    // never started.
    if (m_HasDevice)
        DestroyGraphicsDevice();
    m_HasDevice = false;
    m_Context.reset();
}

} // namespace Orvex::engine_test
