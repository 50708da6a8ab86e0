#pragma once

// The texture device hooks answered by the running graphics device; every
// entry does nothing while there is no device.

#include "engine/textures/TextureDevice.h"

namespace Orvex
{
const TextureDeviceHooks& GfxTextureDeviceHooks();

} // namespace Orvex
