#pragma once

// Terrain data made from a short description, for sample content and tests:
//
//   hills <resolution> <width> <height> <length> <seed> [trees <count>] [grass <patches> <count>]
//
// rolling hills from gradient noise over a square heightmap (resolution
// 16 * 2^n + 1), trees spread over the prototypes the asset lists, and
// billboard grass of detail layer 0 in every cell. A missing tree prototype
// or grass layer is added with its default settings, so the description
// (applied after generation) need only name the prefab or the texture.

#include <string>

namespace Orvex
{
class TerrainData;

// False, with an error text, on a malformed description.
bool FillTerrainFromGenerator(TerrainData& data, const std::string& generator, std::string& error);

} // namespace Orvex
