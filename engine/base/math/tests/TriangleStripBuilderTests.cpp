/*
 * Tests the triangle strip builder by turning lists into strips and back, and the radix sorter by
 * its ranks. Strips may order triangles freely, so the tests compare counts of triangles in
 * canonical form, which keeps winding significant. The builder is used in two steps: Init takes
 * the indices and can refuse them, then Compute fills a Result.
 */
#include "engine/base/math/geometry/TriangleStripBuilder.h"
#include "engine/base/math/internal/RadixSorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

namespace Orvex
{
namespace
{

using Triangle = std::array<uint32_t, 3>;

// Rotation that starts with the smallest index: same winding, same key.
Triangle Canonical(Triangle t)
{
    // (2, 1, 3) becomes (1, 3, 2). Sorting the indices instead would merge a triangle with its
    // mirrored twin and hide winding errors.
    while (t[0] != std::min({t[0], t[1], t[2]}))
        t = {t[1], t[2], t[0]};
    return t;
}

// Counts instead of a set, so a triangle drawn twice or lost is noticed.
std::map<Triangle, int> CountTriangles(const std::vector<uint32_t>& indices)
{
    std::map<Triangle, int> counts;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        ++counts[Canonical({indices[i], indices[i + 1], indices[i + 2]})];
    return counts;
}

// Triangles a strip draws, odd ones with their order flipped; degenerates dropped.
std::vector<uint32_t> StripToList(const uint32_t* strip, uint32_t length)
{
    std::vector<uint32_t> list;
    // Writing i + 2 < length avoids the unsigned wrap that length - 2 would cause for strips
    // shorter than two.
    for (uint32_t i = 0; i + 2 < length; ++i)
    {
        uint32_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        // Parity follows the position in the strip, and skipped degenerates still advance it;
        // counting just the drawn triangles would flip the wrong ones.
        if (i & 1)
            std::swap(a, b);
        list.insert(list.end(), {a, b, c});
    }
    return list;
}

std::vector<uint32_t> Strip(const std::vector<uint32_t>& indices)
{
    TriangleStripBuilder builder;
    // Init takes a triangle count and either 16-bit or 32-bit indices, with null for the unused
    // kind.
    EXPECT_TRUE(builder.Init(uint32_t(indices.size() / 3), nullptr, indices.data()));
    TriangleStripBuilder::Result result;
    EXPECT_TRUE(builder.Compute(result));
    EXPECT_EQ(result.stripCount, 1u);
    // Copied into a vector while the builder is alive, so callers do not depend on its storage.
    return std::vector<uint32_t>(result.stripVertices, result.stripVertices + result.stripLengths[0]);
}

// A w x h grid of quads, two triangles each, counter-clockwise.
std::vector<uint32_t> Grid(uint32_t w, uint32_t h)
{
    std::vector<uint32_t> indices;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            // In a grid 4 wide the first quad has corners 0, 1, 5 and 6 and yields (0, 1, 6) and
            // (0, 6, 5), which share the diagonal.
            uint32_t a = y * (w + 1) + x, b = a + 1, c = a + w + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    return indices;
}

} // namespace

TEST(TriangleStripBuilder, SmallCases)
{
    // The result is a rotation of the input, so winding is kept; the exact order also fixes the
    // starting vertex.
    EXPECT_EQ(Strip({10, 11, 12}), (std::vector<uint32_t>{12, 10, 11}));

    // Shared edge 1-2 with consistent winding: one strip of four vertices.
    std::vector<uint32_t> two = {0, 1, 2, 2, 1, 3};
    std::vector<uint32_t> strip = Strip(two);
    EXPECT_EQ(strip.size(), 4u);
    EXPECT_EQ(CountTriangles(StripToList(strip.data(), uint32_t(strip.size()))), CountTriangles(two));

    // Opposite winding across the edge: two strips of 3 joined as 3 + 2 + 1 + 3.
    std::vector<uint32_t> opposite = {0, 1, 2, 1, 2, 3};
    strip = Strip(opposite);
    // The 2 joining vertices alone would start the second strip at the odd position 5 and flip it.
    // The extra one moves it to 6, keeping its winding.
    EXPECT_EQ(strip.size(), 9u);
    EXPECT_EQ(CountTriangles(StripToList(strip.data(), uint32_t(strip.size()))), CountTriangles(opposite));
}

TEST(TriangleStripBuilder, ThreeTrianglesOnOneEdgeFail)
{
    // All three triangles contain the edge 0-1, while an edge can link at most two neighbours, so
    // Init refuses the mesh.
    const uint32_t indices[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    TriangleStripBuilder builder;
    EXPECT_FALSE(builder.Init(3, nullptr, indices));
}

TEST(TriangleStripBuilder, ListStripListKeepsEveryTriangleAndItsWinding)
{
    std::mt19937 rng(21);
    for (auto [w, h] : {std::pair{1u, 1u}, {4u, 3u}, {9u, 7u}, {20u, 1u}})
    {
        std::vector<uint32_t> grid = Grid(w, h);
        // Shuffle triangle order and drop some to make several strips.
        std::vector<Triangle> triangles;
        for (size_t i = 0; i < grid.size(); i += 3)
            triangles.push_back({grid[i], grid[i + 1], grid[i + 2]});
        std::shuffle(triangles.begin(), triangles.end(), rng);
        // Drops a fifth, rounded down: the 4 x 3 grid keeps 20 of its 24 triangles, and the 1 x 1
        // grid keeps both.
        triangles.resize(triangles.size() - triangles.size() / 5);
        std::vector<uint32_t> indices;
        for (const Triangle& t : triangles)
            indices.insert(indices.end(), t.begin(), t.end());

        std::vector<uint32_t> strip = Strip(indices);
        EXPECT_EQ(CountTriangles(StripToList(strip.data(), uint32_t(strip.size()))), CountTriangles(indices))
            << w << "x" << h;
    }
}

TEST(TriangleStripBuilder, SixteenBitIndicesAndReuseGiveTheSameStrip)
{
    std::vector<uint32_t> grid = Grid(5, 5);
    // The largest index in a 5 x 5 grid is 35, so narrowing to 16 bits loses nothing.
    std::vector<uint16_t> grid16(grid.begin(), grid.end());
    const std::vector<uint32_t> expected = Strip(grid);
    TriangleStripBuilder builder;
    for (int pass = 0; pass < 2; ++pass) // a builder used again starts afresh
    {
        ASSERT_TRUE(builder.Init(uint32_t(grid16.size() / 3), grid16.data(), nullptr));
        TriangleStripBuilder::Result result;
        ASSERT_TRUE(builder.Compute(result));
        EXPECT_EQ(std::vector<uint32_t>(result.stripVertices, result.stripVertices + result.stripLengths[0]), expected);
    }
}

TEST(RadixSorter, StableSignedAndReusedAcrossCounts)
{
    RadixSorter sorter;
    const uint32_t keys[] = {5, 0x80000000u, 3, 5, 0xFFFFFFFFu, 0};
    const uint32_t* ranks = sorter.Sort(keys, 6, true).GetRanks();
    // Ranks are key positions in sorted order, not sorted keys. As signed values, positions 1 and
    // 4 hold the minimum and -1 and come first; unsigned, they come last. The two fives at
    // positions 0 and 3 keep their order in both sorts.
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 6), (std::vector<uint32_t>{1, 4, 5, 2, 0, 3}));
    ranks = sorter.Sort(keys, 6, false).GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 6), (std::vector<uint32_t>{5, 2, 0, 3, 1, 4}));

    // A shorter sort never starts from ranks that point past its keys.
    const uint32_t few[] = {9, 1};
    // The previous ranks went up to 5, but just positions 0 and 1 exist now. The pointer is
    // fetched again after each sort instead of reusing the old one.
    ranks = sorter.Sort(few, 2, false).GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 2), (std::vector<uint32_t>{1, 0}));
}

} // namespace Orvex
