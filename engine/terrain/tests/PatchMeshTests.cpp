/*
 * Checks the triangle lists and strips of a terrain patch, a grid of 17 x 17 vertices, for the 16
 * combinations of full and stitched sides. A set mask bit keeps a side at full resolution, and a
 * cleared one drops its odd edge vertices. The helpers reduce index lists to forms that can be
 * compared: a set of triangles, a set of vertices and a signed area.
 */
#include "engine/terrain/PatchMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace Orvex
{
namespace
{
using Triangle = std::array<std::uint32_t, 3>;

// Rotated so the smallest index comes first: same triangle, same winding.
std::multiset<Triangle> Canonical(const std::vector<std::uint32_t>& list)
{
    // A multiset keeps duplicates, so a triangle drawn twice does not pass for one drawn once.
    std::multiset<Triangle> out;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        Triangle tri{list[t], list[t + 1], list[t + 2]};
        // Rotating keeps the winding, where sorting would lose it: (5, 2, 9) becomes (2, 9, 5).
        while (tri[0] != std::min({tri[0], tri[1], tri[2]}))
            std::rotate(tri.begin(), tri.begin() + 1, tri.end());
        out.insert(tri);
    }
    return out;
}

std::set<std::uint32_t> UsedVertices(const std::vector<std::uint32_t>& list)
{
    return std::set<std::uint32_t>(list.begin(), list.end());
}

// Twice the area covered, in grid cells, with the sign of the common winding.
int SignedDoubleArea(const std::vector<std::uint32_t>& list)
{
    int sum = 0;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        // An index is row * 17 + column. Signed values are needed, as the differences can be
        // negative. Triangle 0, 1, 17 gives 1 * 1 - 0 * 0 = 1, twice the area of half a cell.
        const int ai = list[t] / 17, aj = list[t] % 17, bi = list[t + 1] / 17, bj = list[t + 1] % 17;
        const int ci = list[t + 2] / 17, cj = list[t + 2] % 17;
        sum += (bj - aj) * (ci - ai) - (bi - ai) * (cj - aj);
    }
    return sum;
}
} // namespace

TEST(PatchMeshes, EveryVariantCoversThePatchOnceWithOneWinding)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        const std::vector<std::uint32_t> list = BuildPatchTriangleList(mask);
        const int stitched = 4 - __builtin_popcount(mask);
        // 256 cells have 512 triangles, and each stitched side saves 8, so mask 0 leaves 480.
        EXPECT_EQ(list.size() / 3, static_cast<size_t>(512 - 8 * stitched)) << mask;
        // Stitching changes the number of triangles but not the area, so a gap would lower this
        // sum.
        EXPECT_EQ(SignedDoubleArea(list), 2 * 256) << mask;
        for (size_t t = 0; t < list.size(); t += 3)
        {
            const int ai = list[t] / 17, aj = list[t] % 17, bi = list[t + 1] / 17, bj = list[t + 1] % 17;
            const int ci = list[t + 2] / 17, cj = list[t + 2] % 17;
            // Tested per triangle as well, since a flipped one could be hidden in the sum by an
            // overlap.
            EXPECT_GT((bj - aj) * (ci - ai) - (bi - ai) * (cj - aj), 0) << mask;
        }
    }
}

TEST(PatchMeshes, FullMaskUsesAllVerticesAndStitchedSidesSkipOddEdgeVertices)
{
    EXPECT_EQ(UsedVertices(BuildPatchTriangleList(15)).size(), 289u);
    const std::set<std::uint32_t> none = UsedVertices(BuildPatchTriangleList(0));
    // Each side loses its 8 odd vertices. Corners have even positions and stay, so the four sides
    // lose 32 without counting one twice.
    EXPECT_EQ(none.size(), 289u - 32u);
    for (int k = 1; k < 16; k += 2)
        for (int v : {PatchVertex(0, k), PatchVertex(16, k), PatchVertex(k, 0), PatchVertex(k, 16)})
            EXPECT_EQ(none.count(v), 0u) << v;
    // Mask 14: only the left side is stitched, so 9 of its 17 vertices remain.
    const std::set<std::uint32_t> left = UsedVertices(BuildPatchTriangleList(14));
    int onLeft = 0;
    for (int k = 0; k <= 16; ++k)
        onLeft += static_cast<int>(left.count(PatchVertex(0, k)));
    EXPECT_EQ(onLeft, 9);
}

TEST(PatchMeshes, StripsDrawExactlyTheListedTrianglesAndMasksWrapAtSixteen)
{
    for (int mask : {0, 3, 9, 14, 15})
    {
        const std::vector<std::uint16_t>& strip = GetPatchIndexStrip(mask);
        // Compared without regard to order, because a strip visits the triangles in its own
        // sequence.
        EXPECT_EQ(Canonical(StripToTriangles(strip)), Canonical(BuildPatchTriangleList(mask))) << mask;
    }
    // 19 is 16 + 3. Equal addresses show that one stored strip is returned, not an equal copy.
    EXPECT_EQ(&GetPatchIndexStrip(19), &GetPatchIndexStrip(3));
}

} // namespace Orvex
