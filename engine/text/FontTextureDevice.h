#pragma once

// How glyphs reach a dynamic font's texture. With a sub-rectangle upload
// installed (the graphics integration's), glyphs and clears go straight to
// the device and the texture keeps no readable copy; without one the font
// writes into the texture's readable image and uploads it whole once per
// request. Also the notice a font sends after its texture was rebuilt, which
// by default reaches the managed Font's rebuild callback.

#include "engine/gfx/GfxDeviceTypes.h"

#include <cstdint>

namespace Orvex
{
class Font;

struct FontTextureDeviceHooks
{
    // Replaces a rectangle of one level of a 2D texture on the device.
    void (*uploadTextureSubData2D)(TextureID texture, const std::uint8_t* data, int dataSize, int mipLevel, int x,
                                   int y, int width, int height, int format, int colorSpace) = nullptr;
};
// Null restores the readable-image path.
void SetFontTextureDeviceHooks(const FontTextureDeviceHooks* hooks);
// The graphics device's sub-rectangle upload, for whoever creates the device
// to install while it exists.
const FontTextureDeviceHooks& GfxFontTextureDeviceHooks();
const FontTextureDeviceHooks& GetFontTextureDeviceHooks();
// True when font textures are kept as readable images (no sub-rectangle upload).
bool IsFontTextureCPUSide();

// Told once per outermost texture rebuild; null restores the managed callback.
using FontTextureRebuiltHandler = void (*)(Font& font);
void SetFontTextureRebuiltHandler(FontTextureRebuiltHandler handler);
FontTextureRebuiltHandler GetFontTextureRebuiltHandler();

} // namespace Orvex
