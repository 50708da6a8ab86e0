#pragma once

// Ready-made navigation fixtures: square tiles cut into a grid of square
// cells (one polygon per open cell), tile sets of many such tiles, meshes
// loaded from them, and a filter that lets everything pass at cost 1.
//
// Cell (i, j) of a tile spans x in [x0 + i*c, x0 + (i+1)*c] and z likewise
// with j; its polygon index counts the open cells row by row (j, then i).

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"
#include "tests/support/navigation/NavTileWriter.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace nav_test
{

struct GridTileOptions
{
    int tileX = 0;
    int tileY = 0;
    NavVec3 origin = {0, 0, 0};
    float tileSize = 10.0f;
    int cells = 4;             // cells per side
    std::vector<bool> blocked; // cells * cells, index j * cells + i; empty = all open
    float height = 0.0f;       // y = height + slopeX * x
    float slopeX = 0.0f;
    bool boundsTree = true;
    bool noDetail = false;
};

GridTileOptions gridTileOptions(int tileX, int tileY, float tileSize, int cells);
TilePolygon tilePolygon(std::vector<std::uint16_t> vertices);

TileDescription gridTileDescription(const GridTileOptions& options);
std::vector<std::uint8_t> gridTile(const GridTileOptions& options);

struct GridMeshOptions
{
    int tilesX = 2;
    int tilesY = 2;
    int cells = 4;
    float tileSize = 10.0f;
    NavVec3 origin = {0, 0, 0};
    int maxTiles = 0; // 0: tilesX * tilesY
    int maxPolygons = 64;
};

Orvex::NavMeshParameters gridParameters(const GridMeshOptions& options);
// Tiles in row-major order (y, then x), each entry naming slot index, generation 1.
std::vector<std::uint8_t> gridTileSet(const GridMeshOptions& options);
// A mesh loaded from gridTileSet; null on failure. Free with destroyNavMesh.
Orvex::dtNavMesh* makeGridMesh(const GridMeshOptions& options);

// A copy of a tile block in navigation memory, for attaching with the
// mesh-owns-data flag (the mesh frees it).
std::uint8_t* ownedTileCopy(const std::vector<std::uint8_t>& bytes);
// A mesh set up with params and slotCount, with every tile attached as an
// owned copy; null when any step fails.
Orvex::dtNavMesh* meshFromTiles(const Orvex::NavMeshParameters& params, int slotCount,
                                const std::vector<std::vector<std::uint8_t>>& tiles);

Orvex::dtQueryFilter passAllFilter();

// Centre of cell (i, j) of tile (tx, ty) at the grid's height 0.
NavVec3 cellCenter(const GridMeshOptions& options, int tx, int ty, int i, int j);

} // namespace nav_test

} // namespace Orvex
