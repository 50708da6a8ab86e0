#pragma once

// The game center's pictures as textures the scripts can show: players'
// photos, achievement images and the local user's image. A photo that could
// not be loaded becomes a 76 x 76 placeholder; picture bytes that hold no
// image give a texture that was never initialised (0 x 0).

#include <cstdint>
#include <vector>

namespace Orvex
{
class Texture2D;

// A texture made from code with the image's size, 32-bit colour and no
// mip maps, filled from the PNG (or JPEG) bytes.
Texture2D* TextureFromImageBytes(const std::vector<std::uint8_t>& bytes);
// 76 x 76, 32-bit colour, no pixels loaded.
Texture2D* CreatePlaceholderUserImage();
// A photo load's result: a failed load gives the placeholder.
Texture2D* PhotoTexture(bool loaded, const std::vector<std::uint8_t>& bytes);

// The local user's image, kept while its texture lives; null to forget it.
void SetCachedUserImage(Texture2D* texture);
Texture2D* GetCachedUserImage();

} // namespace Orvex
