#pragma once

// Writes a carved polygon set back as complete tile data ('DNAV' 13) that
// the mesh loads like a baked tile: the source tile's header settings and
// off-mesh links, the source detail meshes of uncut polygons, fans for cut
// ones, and border edges found from the tile bounds so neighbouring tiles
// link to the new polygons.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/internal/NavMeshCarvePolygons.h"

#include <cstdint>

namespace Orvex
{
struct CarvedTileData
{
    std::uint8_t* data = nullptr; // navigation memory; whoever attaches it hands it to the mesh
    int size = 0;
};

// Pool coordinates are relative to centre. No block on allocation failure.
CarvedTileData BuildCarvedTile(const NavMeshCarvePolygons& polygons, const dtMeshTile& source, NavVec3 centre);

} // namespace Orvex
