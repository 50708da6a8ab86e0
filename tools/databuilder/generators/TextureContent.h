#pragma once

// Texture support of the data builder: fills the Texture2D, Cubemap and
// Texture3D objects of a build from PNG files or from generated pixels, so
// that the writer stores them with their texel data.

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class Cubemap;
class Texture2D;
class Texture3D;

// Decodes the PNG (ARGB32) into the texture; with mip maps the chain is built.
bool FillTextureFromPNG(Texture2D& texture, const std::string& pngPath, bool mipMaps, std::string& error);
// Pixels of one image, rows bottom first, in `format` (a pixel-addressable format).
bool FillTextureFromPixels(Texture2D& texture, int width, int height, int format, const std::vector<uint8_t>& pixels,
                           bool mipMaps, std::string& error);
// Generated pixels: "badge <size> <r> <g> <b>" is a size x size emblem, a
// disc of the colour (bytes) in a white ring on a transparent ground.
bool FillTextureFromGenerator(Texture2D& texture, const std::string& generator, std::string& error);
// Six square power-of-two faces (+X, -X, +Y, -Y, +Z, -Z) of the same size.
bool FillCubemapFromPNGs(Cubemap& cubemap, const std::vector<std::string>& facePaths, bool mipMaps, std::string& error);
// Level 0 slice after slice, rows bottom first.
bool FillTexture3DFromPixels(Texture3D& texture, int width, int height, int depth, int format,
                             const std::vector<uint8_t>& pixels, bool mipMaps, std::string& error);

} // namespace Orvex
