// Internal calls of OrvexEngine.SystemInfo and OrvexEngine.iPhone: device
// facts from the host, graphics facts from the graphics device's caps.

#include "engine/gfx/GraphicsCaps.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingTypes.h"
#include "host/device/DeviceInfo.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_SystemInfo_get_operatingSystem()
{
    return CreateScriptingStringFromStdString(GetOperatingSystem());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_SystemInfo_get_graphicsShaderLevel()
{
    return GetGraphicsCaps().shaderLevel;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_SystemInfo_get_supportsRenderTextures()
{
    return GetGraphicsCaps().hasRenderToTexture;
}

// Image effects need render textures of any size.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_SystemInfo_get_supportsImageEffects()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && caps.npotRenderTextureLevel > 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_SystemInfo_get_supports3DTextures()
{
    return GetGraphicsCaps().has3DTexture;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_SystemInfo_get_supportsComputeShaders()
{
    return GetGraphicsCaps().supportsComputeShaders;
}

// A negative format is taken as unsigned and refused with the others above 20.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_SystemInfo_SupportsRenderTextureFormat(std::int32_t format)
{
    const std::uint32_t index = static_cast<std::uint32_t>(format);
    if (index >= kRenderTextureFormatCount)
        RaiseArgumentException("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && caps.supportsRenderTextureFormat[index];
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_SystemInfo_get_deviceUniqueIdentifier()
{
    return CreateScriptingStringFromStdString(GetDeviceUniqueIdentifier());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_SystemInfo_get_deviceName()
{
    return CreateScriptingStringFromStdString(GetDeviceName());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_SystemInfo_get_deviceModel()
{
    return CreateScriptingStringFromStdString(GetDeviceModel());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_iPhone_get_generation()
{
    return GetDeviceGeneration();
}

} // namespace Orvex
