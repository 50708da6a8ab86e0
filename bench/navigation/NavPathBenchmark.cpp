// Path searches on a 64 x 64 grid of tiles (4 x 4 cells each, 65,536
// polygons): random pairs with the 2048-node query a level's mesh gets,
// corner to corner with the largest pool, the same search in slices of 64
// iterations, and the corners of the found path. Each search reports the
// nodes it expanded and the time per expanded node ("s/node", CPU time).
//
//   build/bench/navigation/bench_navigation_paths

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
// Measures path searches and path straightening on one square grid mesh shared by all the
// benchmarks here. Grid owns the mesh, and each benchmark makes its own query on it and destroys
// that query at the end. A search runs in a fixed order: begin, continue until it is no longer in
// progress, then end, which writes out the polygons. The straightening benchmark does this once
// beforehand and times only the step that follows.
struct Grid
{
    GridMeshOptions options;
    dtNavMesh* mesh = nullptr;

    Grid()
    {
        options.tilesX = 64;
        options.tilesY = 64;
        options.cells = 4;
        // Matches the 4 x 4 cells of a tile, one polygon each.
        options.maxPolygons = 16;
        mesh = makeGridMesh(options);
    }
    ~Grid() { destroyNavMesh(mesh); }

    // Splits a grid-wide cell coordinate into tile and cell within the tile; 255 becomes tile 63,
    // cell 3. The divisor 4 must stay equal to options.cells.
    NavVec3 cell(int x, int z) const { return cellCenter(options, x / 4, z / 4, x % 4, z % 4); }
};

Grid& grid()
{
    static Grid g;
    return g;
}

// Uses a small search box around the position; the result is 0 when no polygon is found.
NavPolygonRef polygonAt(const dtNavMeshQuery& query, NavVec3 pos, const dtQueryFilter& filter)
{
    NavPolygonRef ref = 0;
    query.findNearestPoly(pos, {0.5f, 1.0f, 0.5f}, filter, &ref, nullptr);
    return ref;
}

void runSearch(benchmark::State& state, int maxNodes, int slice, bool randomPairs)
{
    Grid& g = grid();
    dtNavMeshQuery* query = createNavMeshQuery(g.mesh, maxNodes);
    dtQueryFilter filter = passAllFilter();
    std::mt19937 random(7);
    // Both ends are included, covering the 64 * 4 = 256 cells along a side.
    std::uniform_int_distribution<int> coordinate(0, 255);
    std::vector<NavPolygonRef> path(4096);
    std::int64_t polygons = 0;
    std::int64_t nodes = 0;
    for (auto _ : state)
    {
        NavVec3 from = randomPairs ? g.cell(coordinate(random), coordinate(random)) : g.cell(0, 0);
        NavVec3 to = randomPairs ? g.cell(coordinate(random), coordinate(random)) : g.cell(255, 255);
        // The two polygon lookups fall inside the timed loop, so their cost counts towards each
        // search.
        NavStatus status =
            query->beginPathSearch(polygonAt(*query, from, filter), polygonAt(*query, to, filter), from, to, &filter);
        // With a slice of 1 << 30 one pass is enough in practice, while a slice of 64 needs 16
        // passes for 1,000 iterations.
        while (navInProgress(status))
        {
            int expanded = 0;
            status = query->continuePathSearch(slice, &expanded);
            nodes += expanded;
        }
        int count = 0;
        query->endPathSearch(path.data(), &count, int(path.size()));
        polygons += count;
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["polygons/path"] = benchmark::Counter(double(polygons), benchmark::Counter::kAvgIterations);
    state.counters["nodes/search"] = benchmark::Counter(double(nodes), benchmark::Counter::kAvgIterations);
    // The rate is nodes per second and the inversion turns it into seconds per node: 2,000 nodes
    // in 1 ms give 0.5 microseconds.
    state.counters["s/node"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    destroyNavMeshQuery(query);
}

void BM_PathRandomPairs2048Nodes(benchmark::State& state)
{
    runSearch(state, 2048, 1 << 30, true);
}
void BM_PathCornerToCorner(benchmark::State& state)
{
    runSearch(state, 65535, 1 << 30, false);
}
void BM_PathCornerToCornerSliced(benchmark::State& state)
{
    runSearch(state, 65535, 64, false);
}

void BM_StraightPathCornerToCorner(benchmark::State& state)
{
    Grid& g = grid();
    dtNavMeshQuery* query = createNavMeshQuery(g.mesh, 65535);
    dtQueryFilter filter = passAllFilter();
    // The goal is on the far side in x but at row 100 in z, so the route isn't the grid's
    // diagonal.
    NavVec3 from = g.cell(0, 0), to = g.cell(255, 100);
    std::vector<NavPolygonRef> path(4096);
    int count = 0;
    query->beginPathSearch(polygonAt(*query, from, filter), polygonAt(*query, to, filter), from, to, &filter);
    // No loop is needed, as the iteration limit is far above the grid's 65,536 polygons.
    query->continuePathSearch(1 << 30, nullptr);
    query->endPathSearch(path.data(), &count, int(path.size()));
    std::vector<NavVec3> points(512);
    for (auto _ : state)
    {
        int pointCount = 0;
        // The last argument is the capacity of points and must not exceed its size.
        query->straightenPath(from, to, path.data(), count, points.data(), nullptr, nullptr, &pointCount, 512);
        benchmark::DoNotOptimize(points.data());
    }
    destroyNavMeshQuery(query);
}
} // namespace

BENCHMARK(BM_PathRandomPairs2048Nodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathCornerToCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathCornerToCornerSliced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightPathCornerToCorner)->Unit(benchmark::kMicrosecond);

} // namespace Orvex
