// The path search's exact course on a table of maps: the nodes it expands
// and the path it returns, whole and sliced. The figures were taken from the
// search as first written; a faster search must keep every one of them.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/internal/NavNodePool.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
using namespace nav_test;

namespace
{
struct MapOptions
{
    int tiles = 4;          // tiles per side
    int cells = 4;          // cells per tile side
    int blockedPercent = 0; // share of blocked cells, from a fixed sequence
    float slopeX = 0.0f;
    bool noDetail = false;
};

// The same blocked cells on every platform: a fixed linear congruential sequence.
struct Sequence
{
    std::uint32_t state;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Cells (x, z) counted over the whole map; the two ends always stay open.
struct Map
{
    MapOptions options;
    UniqueMesh mesh;

    Map(const MapOptions& o, int openX0, int openZ0, int openX1, int openZ1) : options(o)
    {
        GridMeshOptions grid;
        grid.tilesX = grid.tilesY = o.tiles;
        grid.cells = o.cells;
        grid.maxPolygons = o.cells * o.cells;
        Sequence sequence{12345u};
        std::vector<std::vector<std::uint8_t>> tiles;
        for (int ty = 0; ty < o.tiles; ++ty)
            for (int tx = 0; tx < o.tiles; ++tx)
            {
                GridTileOptions tile = gridTileOptions(tx, ty, grid.tileSize, o.cells);
                tile.slopeX = o.slopeX;
                tile.noDetail = o.noDetail;
                tile.blocked.assign(std::size_t(o.cells * o.cells), false);
                for (int j = 0; j < o.cells; ++j)
                    for (int i = 0; i < o.cells; ++i)
                    {
                        int x = tx * o.cells + i, z = ty * o.cells + j;
                        bool end = (x == openX0 && z == openZ0) || (x == openX1 && z == openZ1);
                        tile.blocked[std::size_t(j * o.cells + i)] =
                            !end && int(sequence.next() % 100u) < o.blockedPercent;
                    }
                tiles.push_back(gridTile(tile));
            }
        mesh.reset(meshFromTiles(gridParameters(grid), o.tiles * o.tiles, tiles));
    }

    NavVec3 cell(int x, int z) const
    {
        GridMeshOptions grid;
        grid.cells = options.cells;
        NavVec3 p = cellCenter(grid, x / options.cells, z / options.cells, x % options.cells, z % options.cells);
        p.y = options.slopeX * p.x;
        return p;
    }
};

struct Course
{
    NavStatus status = 0;
    int expanded = 0;
    std::uint32_t nodes = 0; // nodeDigest once the search has run
    std::vector<NavPolygonRef> path;
};

void hashWord(std::uint32_t* hash, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        *hash = (*hash ^ ((value >> (8 * b)) & 0xFFu)) * 16777619u;
}

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every node the search handed out, in the order it did: its polygon, its
// state and parent, and the exact bits of every real it holds. A change in
// any rounding the search compares shows here even where the path survives.
std::uint32_t nodeDigest(const dtNavMesh& mesh, NavNodePool& pool)
{
    std::uint32_t hash = 2166136261u;
    for (int id = 1; id <= pool.count(); ++id)
    {
        const NavSearchNode& node = *pool.nodeFromParentId(std::uint32_t(id));
        hashWord(&hash, mesh.slotOfRef(node.ref) * 4096u + mesh.polygonOfRef(node.ref));
        hashWord(&hash, node.state);
        for (float value : {node.position.x, node.position.y, node.position.z, node.cost, node.total, node.heuristic})
            hashWord(&hash, bitsOf(value));
    }
    return hash;
}

Course searchOnce(const dtNavMesh& mesh, dtNavMeshQuery& query, NavVec3 from, NavVec3 to, int slice)
{
    const dtQueryFilter filter = passAllFilter();
    Course course;
    NavStatus status = query.beginPathSearch(polygonAt(query, from), polygonAt(query, to), from, to, &filter);
    while (navInProgress(status))
    {
        int iterations = 0;
        status = query.continuePathSearch(slice, &iterations);
        course.expanded += iterations;
    }
    course.nodes = nodeDigest(mesh, *query.nodePool());
    course.path.assign(4096, 0);
    int count = 0;
    course.status = query.endPathSearch(course.path.data(), &count, int(course.path.size()));
    course.path.resize(std::size_t(count));
    return course;
}

// The path as polygon indices within their tiles, slot by slot: a
// figure that says where the path went, not how references are packed.
std::uint32_t pathDigest(const dtNavMesh& mesh, const std::vector<NavPolygonRef>& path)
{
    std::uint32_t hash = 2166136261u;
    for (NavPolygonRef ref : path)
        hashWord(&hash, mesh.slotOfRef(ref) * 4096u + mesh.polygonOfRef(ref));
    return hash;
}

struct Case
{
    const char* name;
    MapOptions map;
    int x0, z0, x1, z1;
    int poolNodes;
    // Taken from the search as first written.
    NavStatus status;
    int expanded;
    int pathLength;
    std::uint32_t digest;
    std::uint32_t nodes;
};

const NavStatus kPartial = kNavSuccess | kNavPartialResult;

// clang-format off
const Case kCases[] = {
    {"open diagonal", {4, 4, 0, 0.0f, false}, 0, 0, 15, 15, 4096, kNavSuccess, 250, 31, 0xEDF096C6u, 0x3703218Du},
    {"open across", {4, 4, 0, 0.0f, false}, 0, 7, 15, 8, 4096, kNavSuccess, 60, 17, 0xF66BD23Bu, 0xCC41AD61u},
    {"scattered walls", {6, 4, 20, 0.0f, false}, 1, 2, 23, 20, 4096, kNavSuccess, 319, 41, 0x82E27D57u, 0x82FD936Bu},
    {"walled-off goal", {6, 4, 40, 0.0f, false}, 2, 21, 22, 1, 4096, kPartial, 262, 40, 0x0D97D7F7u, 0x6D963913u},
    {"sloped walls", {6, 4, 25, 0.3f, false}, 1, 1, 20, 22, 4096, kNavSuccess, 245, 41, 0xF04636BBu, 0xE8CBBD97u},
    {"walls without detail", {6, 4, 25, 0.0f, true}, 0, 23, 23, 0, 4096, kNavSuccess, 363, 47, 0xE3D8C785u, 0x650B99F1u},
    {"large cells", {3, 8, 30, 0.1f, false}, 0, 0, 23, 23, 4096, kNavSuccess, 234, 47, 0x208036D5u, 0x1F5BDE42u},
    {"pool runs out", {4, 4, 0, 0.0f, false}, 0, 0, 15, 15, 64, kPartial | kNavOutOfNodes, 64, 13, 0x1F50D917u, 0x97C43720u},
};
// clang-format on
} // namespace

TEST(NavPathSameSearch, ExpandsTheSameNodesAndFindsTheSamePath)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Map map(c.map, c.x0, c.z0, c.x1, c.z1);
        ASSERT_NE(map.mesh, nullptr);
        UniqueQuery query{createNavMeshQuery(map.mesh.get(), c.poolNodes)};
        ASSERT_NE(query, nullptr);
        const NavVec3 from = map.cell(c.x0, c.z0), to = map.cell(c.x1, c.z1);
        const Course whole = searchOnce(*map.mesh, *query, from, to, 1 << 30);
        EXPECT_EQ(whole.status, c.status);
        EXPECT_EQ(whole.expanded, c.expanded);
        EXPECT_EQ(int(whole.path.size()), c.pathLength);
        EXPECT_EQ(pathDigest(*map.mesh, whole.path), c.digest);
        EXPECT_EQ(whole.nodes, c.nodes);
        // In slices the search takes the same course.
        const Course sliced = searchOnce(*map.mesh, *query, from, to, 7);
        EXPECT_EQ(sliced.status, whole.status);
        EXPECT_EQ(sliced.expanded, whole.expanded);
        EXPECT_EQ(sliced.path, whole.path);
        EXPECT_EQ(sliced.nodes, whole.nodes);
    }
}

// The searches the path bench times on its 64 x 64 tiles of 4 x 4 cells:
// corner to corner with the largest pool, and pairs of cells with a small
// one. Every real of every node is kept, not only the paths.
TEST(NavPathSameSearch, TheBenchSearchesOnTheLargeGridKeepEveryNode)
{
    GridMeshOptions grid;
    grid.tilesX = grid.tilesY = 64;
    grid.cells = 4;
    grid.maxPolygons = 16;
    UniqueMesh mesh{makeGridMesh(grid)};
    ASSERT_NE(mesh, nullptr);
    UniqueQuery query{createNavMeshQuery(mesh.get(), kNavMaxPoolNodes)};
    ASSERT_NE(query, nullptr);
    const NavVec3 from = cellCenter(grid, 0, 0, 0, 0), to = cellCenter(grid, 63, 63, 3, 3);
    const Course whole = searchOnce(*mesh, *query, from, to, 1 << 30);
    EXPECT_EQ(whole.status, kNavSuccess);
    EXPECT_EQ(whole.expanded, 59343);
    EXPECT_EQ(int(whole.path.size()), 511);
    EXPECT_EQ(pathDigest(*mesh, whole.path), 0x4FE8DD1Du);
    EXPECT_EQ(whole.nodes, 0x313BD7CEu);
    const Course sliced = searchOnce(*mesh, *query, from, to, 64);
    EXPECT_EQ(sliced.expanded, whole.expanded);
    EXPECT_EQ(sliced.path, whole.path);
    EXPECT_EQ(sliced.nodes, whole.nodes);

    // Pairs of cells with the smaller pool a level's mesh gets, many of
    // them running out of nodes: one figure over every course.
    UniqueQuery small{createNavMeshQuery(mesh.get(), 2048)};
    ASSERT_NE(small, nullptr);
    Sequence sequence{777u};
    std::uint32_t courses = 2166136261u;
    int expanded = 0;
    for (int pair = 0; pair < 24; ++pair)
    {
        int cells[4];
        for (int& c : cells)
            c = int(sequence.next() % 256u);
        const Course course =
            searchOnce(*mesh, *small, cellCenter(grid, cells[0] / 4, cells[1] / 4, cells[0] % 4, cells[1] % 4),
                       cellCenter(grid, cells[2] / 4, cells[3] / 4, cells[2] % 4, cells[3] % 4), 1 << 30);
        expanded += course.expanded;
        hashWord(&courses, course.status);
        hashWord(&courses, pathDigest(*mesh, course.path));
        hashWord(&courses, course.nodes);
    }
    EXPECT_EQ(expanded, 46512);
    EXPECT_EQ(courses, 0x99DD1EECu);
}

} // namespace Orvex
