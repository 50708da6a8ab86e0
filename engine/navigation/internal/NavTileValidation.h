#pragma once

// Checks a tile block before the mesh uses it in place: magic and version
// first, then every count, offset and index the queries will follow, so a
// damaged tile is refused instead of being read out of bounds.

#include "engine/navigation/NavStatus.h"

#include <cstdint>

namespace Orvex
{
// Success, failure + wrong magic / wrong version, or failure + invalid
// parameter for a block that is too short, misaligned or inconsistent.
// maxPolygons is the largest polygon count a reference can name.
NavStatus validateTileData(const std::uint8_t* data, int dataSize, std::int64_t maxPolygons);

} // namespace Orvex
