// Hands arbitrary bytes to the navigation mesh as tile data or as a tile set,
// raw or as byte patches over a valid fixture (so the search gets past the
// magic and the counts), then runs every kind of query over what was
// accepted. A damaged tile must be refused or stay within its block.
//
//   build-clang/fuzz/navigation/fuzz_navigation_tiles -max_total_time=600

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
std::vector<std::uint8_t> fixtureTile()
{
    GridTileOptions options;
    options.cells = 4;
    options.blocked.assign(16, false);
    // Index 5 is 1 + 1 * 4, so the blocked cell is an inner one of the 4 by 4 grid and paths have
    // to go round it.
    options.blocked[5] = true;
    options.slopeX = 0.05f;
    TileDescription desc = gridTileDescription(options);
    desc.polygons[3].detailCenter = NavVec3{8.75f, 1.0f, 1.25f};
    desc.offMeshLinks.push_back({{1.25f, 0, 1.25f}, {8.75f, 0.5f, 8.75f}, 0.5f, true, 1, 0, 1});
    // This link ends at x 11.25, past the 10-unit tile width that fuzzTile sets up, so it reaches
    // into the neighbour tile; the link before it stays inside.
    desc.offMeshLinks.push_back({{1.25f, 0, 8.75f}, {11.25f, 0.5f, 8.75f}, 0.5f, false, 2, 1, 1});
    return writeNavTile(desc);
}

std::vector<std::uint8_t> neighbourTile()
{
    GridTileOptions options;
    options.tileX = 1;
    options.cells = 2;
    return gridTile(options);
}

std::vector<std::uint8_t> fixtureSet()
{
    GridMeshOptions options;
    options.cells = 2;
    return gridTileSet(options);
}

// Input bytes after the mode byte, taken as (offset, value) patches.
void applyPatches(std::vector<std::uint8_t>& bytes, const std::uint8_t* data, std::size_t size)
{
    // Three bytes make one patch: a little-endian 16-bit offset, wrapped to the block, then the
    // new value. Bytes 10 01 FF (hex) give offset 272, which in a 200-byte block writes FF at 72.
    // One or two leftover bytes are ignored, and a later patch to the same place wins. The block
    // must not be empty, because its size is the divisor.
    for (std::size_t i = 0; i + 3 <= size; i += 3)
    {
        std::size_t offset = (std::size_t(data[i]) | (std::size_t(data[i + 1]) << 8)) % bytes.size();
        bytes[offset] = data[i + 2];
    }
}

bool sane(float v)
{
    return std::isfinite(v) && std::fabs(v) < 1e6f;
}

void exerciseTile(dtNavMesh& mesh, dtNavMeshQuery& query, const dtMeshTile* tile)
{
    const NavMeshTileHeader& h = *tile->header;
    // The corners become query points below, so a tile whose horizontal bounds are NaN, infinite
    // or huge is left alone.
    if (!sane(h.boundsMin.x) || !sane(h.boundsMin.z) || !sane(h.boundsMax.x) || !sane(h.boundsMax.z))
        return;
    dtQueryFilter filter = passAllFilter();
    // The two points sit 0.3 inside opposite corners: bounds of 0 to 10 give 0.3 and 9.7 on x and
    // z, so the search crosses the tile diagonally.
    NavVec3 a = h.boundsMin + NavVec3{0.3f, 0, 0.3f};
    NavVec3 b = h.boundsMax - NavVec3{0.3f, 0, 0.3f};
    NavVec3 extents = {1.0f, 3.0f, 1.0f};
    NavPolygonRef startRef = 0, endRef = 0;
    NavVec3 start, end;
    query.findNearestPoly(a, extents, filter, &startRef, &start);
    query.findNearestPoly(b, extents, filter, &endRef, &end);

    NavPolygonRef path[32];
    int pathCount = 0;
    if (navInProgress(query.beginPathSearch(startRef, endRef, start, end, &filter)))
        query.continuePathSearch(256, nullptr);
    // Called whether or not the search began or finished, so ending an idle or partial search is
    // covered too. The 32 is the length of path.
    query.endPathSearch(path, &pathCount, 32);
    if (pathCount > 0)
    {
        NavVec3 points[16];
        std::uint8_t flags[16];
        NavPolygonRef refs[16];
        int count = 0;
        query.straightenPath(start, end, path, pathCount, points, flags, refs, &count, 16);
    }

    float t = 0, cost = 0, height = 0;
    NavVec3 hit, normal;
    std::uint32_t polygonFlags = 0;
    NavPolygonRef visited[16];
    int visitedCount = 0;
    query.castRay(startRef, start, end, filter, &t, &hit, &normal, visited, &visitedCount, 16);
    query.castCostRay(startRef, start, end, filter, &t, &normal, &polygonFlags, &cost, &height);
    NavVec3 slid;
    query.slideAlongSurface(startRef, start, end, filter, &slid, visited, &visitedCount, 16);
    NavPolygonRef parents[16];
    query.collectLocalNeighbourhood(startRef, start, 3.0f, filter, visited, parents, &visitedCount, 16);
    // Room for 16 segments of six floats, two end points each; the 16 passed below must match.
    float segments[6 * 16];
    query.collectWallSegments(startRef, filter, segments, visited, &visitedCount, 16);
    query.collectWallSegments(endRef, filter, segments, nullptr, &visitedCount, 16);

    // With a link added at run time, the same search runs again and can now go through it. The
    // link is removed afterwards, so it does not stay for the next tile.
    NavPolygonRef link = mesh.addRuntimeOffMeshLink(start, end, 7, true, 3);
    if (link != 0)
    {
        if (navInProgress(query.beginPathSearch(startRef, endRef, start, end, &filter)))
            query.continuePathSearch(256, nullptr);
        query.endPathSearch(path, &pathCount, 32);
        mesh.removeRuntimeOffMeshLink(link);
    }
    // The count comes from the tile's own header, so at most four links are tried to keep a run
    // short.
    for (int i = 0; i < h.offMeshLinkCount && i < 4; ++i)
    {
        NavPolygonRef offMesh = mesh.offMeshPolygonRef(mesh.slotIndex(tile), i);
        NavVec3 s, e;
        // Odd links are switched on and even ones off, so both states are set once a tile has two
        // links.
        mesh.setOffMeshLinkActive(offMesh, i & 1);
        mesh.offMeshLinkEndpoints(startRef, offMesh, &s, &e);
        query.polygonHeight(offMesh, start, &height);
    }
}

void exerciseMesh(dtNavMesh& mesh)
{
    dtNavMeshQuery* query = createNavMeshQuery(&mesh, 128);
    if (query == nullptr)
        return;
    for (int s = 0; s < mesh.slotCount(); ++s)
    {
        const dtMeshTile* tile = mesh.tileInSlot(s);
        // Empty slots have no header, and exerciseTile reads the header without checking it.
        if (tile->header != nullptr)
            exerciseTile(mesh, *query, tile);
    }
    destroyNavMeshQuery(query);
}

void fuzzTile(std::vector<std::uint8_t> bytes)
{
    dtNavMesh* mesh = allocateNavMesh();
    if (navFailed(mesh->setup({{0, 0, 0}, 10, 10, 8, 256}, 8)))
    {
        destroyNavMesh(mesh);
        return;
    }
    std::vector<std::uint8_t> neighbour = neighbourTile();
    // The neighbour goes in first, so attaching the fuzzed tile has a tile beside it to connect
    // to. The mesh owns this copy, while the fuzzed block is attached without that flag and must
    // outlive its use by the mesh.
    mesh->attachTile(ownedTileCopy(neighbour), int(neighbour.size()), kNavTileOwnsData, 0, nullptr);
    // The fuzzed block is the caller's: aligned, and only as long as the input.
    AlignedTile tile(bytes);
    NavPolygonRef base = 0;
    if (!navFailed(mesh->attachTile(tile.data(), tile.size(), 0, 0, &base)))
    {
        exerciseMesh(*mesh);
        // The second pass runs with the fuzzed tile gone and the neighbour left, which exercises
        // whatever the neighbour still keeps of their connection.
        mesh->detachTile(base, nullptr, nullptr);
        exerciseMesh(*mesh);
    }
    destroyNavMesh(mesh);
}

void fuzzSet(const std::vector<std::uint8_t>& bytes, std::uint8_t reloadIndex)
{
    dtNavMesh* mesh = allocateNavMesh();
    // An accepted set can still have unusable dimensions. Tile sizes must be from 0.5 to below
    // 1e6; NaN fails these comparisons as well.
    if (!navFailed(mesh->loadTileSet(bytes.data(), int(bytes.size()))) && mesh->slotCount() > 0 &&
        mesh->tileWidth() >= 0.5f && mesh->tileDepth() >= 0.5f && mesh->tileWidth() < 1e6f &&
        mesh->tileDepth() < 1e6f && sane(mesh->origin().x) && sane(mesh->origin().z))
    {
        exerciseMesh(*mesh);
        // The result is not looked at: the mesh must stand the queries whether the reload worked
        // or was refused.
        mesh->reloadTileFromSet(bytes.data(), int(bytes.size()), reloadIndex % 8);
        exerciseMesh(*mesh);
    }
    destroyNavMesh(mesh);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    // Built once and copied for each patched input, so patches never carry over to the next run.
    static const std::vector<std::uint8_t> tileTemplate = fixtureTile();
    static const std::vector<std::uint8_t> setTemplate = fixtureSet();
    // The low two bits pick the mode and the upper six the tile to reload. A first byte of 46
    // gives mode 2 and 46 >> 2 = 11, which fuzzSet reduces to index 3.
    const std::uint8_t mode = data[0] & 3;
    const std::uint8_t* rest = data + 1;
    std::size_t restSize = size - 1;
    switch (mode)
    {
    case 0:
        fuzzTile(std::vector<std::uint8_t>(rest, rest + restSize));
        break;
    case 1:
    {
        std::vector<std::uint8_t> bytes = tileTemplate;
        applyPatches(bytes, rest, restSize);
        fuzzTile(bytes);
        break;
    }
    case 2:
        fuzzSet(std::vector<std::uint8_t>(rest, rest + restSize), data[0] >> 2);
        break;
    default:
    {
        std::vector<std::uint8_t> bytes = setTemplate;
        applyPatches(bytes, rest, restSize);
        fuzzSet(bytes, data[0] >> 2);
        break;
    }
    }
    return 0;
}

} // namespace Orvex
