#pragma once

#include "engine/gfx/GfxDeviceTypes.h"

#include <cstdint>

namespace Orvex
{
// The process-wide map from the device's texture handles to OpenGL texture
// names. Textures register from the loading thread too, so it is locked.
void RegisterNativeTextureName(TextureID texture, uint32_t glName);
// 0 when the handle has no OpenGL texture.
uint32_t FindNativeTextureName(TextureID texture);
void EraseNativeTextureName(TextureID texture);

} // namespace Orvex
