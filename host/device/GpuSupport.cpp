#include "host/device/GpuSupport.h"

#include "engine/gfx/GraphicsCaps.h"

namespace Orvex
{
bool QueryGLExtension(const char* name)
{
    return HasGLExtension(name);
}

std::string CheckGPUSupport()
{
    return {};
}

} // namespace Orvex
