#pragma once

// Merges vertices with identical positions (used when collision meshes are
// built) and renumbers the triangle indices.

#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// remap receives, per input vertex, the index of the vertex it was merged
// into. Returns false (positions and indices unchanged) when no two
// vertices share a position.
bool WeldVertices(std::vector<Vector3f>& positions, std::vector<std::uint16_t>& indices,
                  std::vector<std::uint16_t>& remap);

} // namespace Orvex
