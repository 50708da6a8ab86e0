/*
 * Builds navigation test data in stages: options become a tile description, the description
 * becomes tile bytes, and the bytes become a tile set or a loaded mesh. `makeGridMesh` goes
 * through the tile set format, while `meshFromTiles` attaches separate tile blocks to a mesh it
 * sets up itself. Both destroy a half-built mesh and return null when a step fails. `cellCenter`
 * repeats the grid arithmetic so that tests can aim at a known polygon.
 */
#include "tests/support/navigation/NavGridFixtures.h"

#include "engine/base/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace nav_test
{
namespace
{
// Smallest number of bits that can hold the indices 0 to v - 1: 4 gives 2, 5 gives 3, 64 gives 6,
// and 1 or less gives 0.
int bitsFor(int v)
{
    int bits = 0;
    while ((1 << bits) < v)
        bits++;
    return bits;
}
} // namespace

GridTileOptions gridTileOptions(int tileX, int tileY, float tileSize, int cells)
{
    GridTileOptions options;
    options.tileX = tileX;
    options.tileY = tileY;
    options.tileSize = tileSize;
    options.cells = cells;
    return options;
}

TilePolygon tilePolygon(std::vector<std::uint16_t> vertices)
{
    TilePolygon polygon;
    polygon.vertices = std::move(vertices);
    return polygon;
}

TileDescription gridTileDescription(const GridTileOptions& o)
{
    TileDescription desc;
    desc.x = o.tileX;
    desc.y = o.tileY;
    float x0 = o.origin.x + float(o.tileX) * o.tileSize;
    float z0 = o.origin.z + float(o.tileY) * o.tileSize;
    float cell = o.tileSize / float(o.cells);
    // The slope multiplies world x, not the distance from the tile's edge, so neighbouring tiles
    // of equal height and slope meet without a step.
    auto heightAt = [&](float x) { return o.origin.y + o.height + o.slopeX * x; };
    // A negative slope makes the far edge the lower one, hence the min and max below.
    float y0 = heightAt(x0), y1 = heightAt(x0 + o.tileSize);
    desc.boundsMin = {x0, std::min(y0, y1), z0};
    desc.boundsMax = {x0 + o.tileSize, std::max(y0, y1), z0 + o.tileSize};
    for (int j = 0; j <= o.cells; ++j)
    {
        for (int i = 0; i <= o.cells; ++i)
        {
            // The last row and column sit exactly on the bounds, so border edges are recognised.
            float x = i == o.cells ? desc.boundsMax.x : x0 + float(i) * cell;
            float z = j == o.cells ? desc.boundsMax.z : z0 + float(j) * cell;
            desc.vertices.push_back({x, heightAt(x), z});
        }
    }
    // Each row holds cells + 1 vertices: with 4 cells, vertex (1, 2) is 2 * 5 + 1 = 11.
    auto vertex = [&](int i, int j) { return std::uint16_t(j * (o.cells + 1) + i); };
    for (int j = 0; j < o.cells; ++j)
    {
        for (int i = 0; i < o.cells; ++i)
        {
            // A blocked cell keeps its vertices but gets no polygon, so later polygons move down
            // by one index.
            if (!o.blocked.empty() && o.blocked[size_t(j * o.cells + i)])
                continue;
            TilePolygon polygon;
            // Every cell winds the same way, so two cells run along a shared edge in opposite
            // directions, which is how `automaticNeighbours` pairs them.
            polygon.vertices = {vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j)};
            desc.polygons.push_back(polygon);
        }
    }
    desc.boundsTree = o.boundsTree;
    desc.noDetail = o.noDetail;
    return desc;
}

std::vector<std::uint8_t> gridTile(const GridTileOptions& options)
{
    return writeNavTile(gridTileDescription(options));
}

Orvex::NavMeshParameters gridParameters(const GridMeshOptions& o)
{
    int maxTiles = o.maxTiles > 0 ? o.maxTiles : o.tilesX * o.tilesY;
    return {o.origin, o.tileSize, o.tileSize, maxTiles, o.maxPolygons};
}

std::vector<std::uint8_t> gridTileSet(const GridMeshOptions& o)
{
    Orvex::NavMeshParameters params = gridParameters(o);
    int slotBits = bitsFor(params.maxTiles);
    int polygonBits = bitsFor(params.maxPolygons);
    std::vector<TileSetEntry> entries;
    for (int ty = 0; ty < o.tilesY; ++ty)
    {
        for (int tx = 0; tx < o.tilesX; ++tx)
        {
            // Height and slope keep their default of 0, which `cellCenter` relies on.
            GridTileOptions tile;
            tile.tileX = tx;
            tile.tileY = ty;
            tile.origin = o.origin;
            tile.tileSize = o.tileSize;
            tile.cells = o.cells;
            auto slot = std::uint32_t(entries.size());
            // The reference holds the generation (1) above the slot above the polygon index, left
            // 0 here. With 4 tiles and 64 polygons, slot 3 gives (1 << 8) | (3 << 6) = 448.
            std::uint32_t ref = (1u << (slotBits + polygonBits)) | (slot << polygonBits);
            entries.push_back({ref, gridTile(tile)});
        }
    }
    return writeNavTileSet(params, entries);
}

Orvex::dtNavMesh* makeGridMesh(const GridMeshOptions& options)
{
    std::vector<std::uint8_t> set = gridTileSet(options);
    Orvex::dtNavMesh* mesh = Orvex::allocateNavMesh();
    if (mesh == nullptr)
        return nullptr;
    if (Orvex::navFailed(mesh->loadTileSet(set.data(), int(set.size()))))
    {
        Orvex::destroyNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

std::uint8_t* ownedTileCopy(const std::vector<std::uint8_t>& bytes)
{
    auto* copy = static_cast<std::uint8_t*>(ORVEX_MALLOC(kMemNavigation, bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

Orvex::dtNavMesh* meshFromTiles(const Orvex::NavMeshParameters& params, int slotCount,
                                const std::vector<std::vector<std::uint8_t>>& tiles)
{
    Orvex::dtNavMesh* mesh = Orvex::allocateNavMesh();
    if (mesh == nullptr)
        return nullptr;
    if (Orvex::navFailed(mesh->setup(params, slotCount)))
    {
        Orvex::destroyNavMesh(mesh);
        return nullptr;
    }
    for (const std::vector<std::uint8_t>& tile : tiles)
    {
        std::uint8_t* copy = ownedTileCopy(tile);
        // A successful attach hands the copy to the mesh; after a failed one it still belongs to
        // this function, which frees it before destroying the mesh and the tiles attached earlier.
        if (Orvex::navFailed(mesh->attachTile(copy, int(tile.size()), Orvex::kNavTileOwnsData, 0, nullptr)))
        {
            ORVEX_FREE(kMemNavigation, copy);
            Orvex::destroyNavMesh(mesh);
            return nullptr;
        }
    }
    return mesh;
}

Orvex::dtQueryFilter passAllFilter()
{
    Orvex::dtQueryFilter filter;
    for (float& cost : filter.areaCosts)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    return filter;
}

NavVec3 cellCenter(const GridMeshOptions& o, int tx, int ty, int i, int j)
{
    // With the default options, cell (2, 3) of tile (1, 0) is 2.5 wide and has its centre at x =
    // 10 + 2.5 * 2.5 = 16.25, z = 3.5 * 2.5 = 8.75.
    float cell = o.tileSize / float(o.cells);
    return {o.origin.x + float(tx) * o.tileSize + (float(i) + 0.5f) * cell, o.origin.y,
            o.origin.z + float(ty) * o.tileSize + (float(j) + 0.5f) * cell};
}

} // namespace nav_test

} // namespace Orvex
