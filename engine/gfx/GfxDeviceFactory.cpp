/*
 * Creates the OpenGL ES device that fits the context version and registers it as the current one.
 */
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES20.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"

namespace Orvex
{
bool CreateGraphicsDevice(int contextApiVersion)
{
    GfxDevice* device = nullptr;
    if (contextApiVersion == 3)
        device = CreateGfxDeviceGLES30();
    else if (contextApiVersion == 2)
        device = CreateGfxDeviceGLES20();
    // Any other version registers null here and makes the function return false.
    SetGfxDevice(device);
    if (device != nullptr)
        UpdateDerivedCaps(GetGraphicsCaps());
    return device != nullptr;
}

void DestroyGraphicsDevice()
{
    GfxDevice* device = GetGfxDevice();
    // Unregistered first, so the device cannot be fetched while it is being deleted.
    SetGfxDevice(nullptr);
    delete device;
}

} // namespace Orvex
