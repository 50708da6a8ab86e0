/*
 * Produces the index data of a terrain patch: a triangle list for an edge mask, turned into one
 * strip and cached per mask. The list has three parts that must tile the patch without overlap:
 * stitched sides, fans at the corners next to them, and the plain grid left inside. All triangles
 * go through Builder::Add, which fixes the winding; StripifyTriangles then keeps both winding and
 * list order. GetPatchIndexStrip ties the steps together and holds the only shared state.
 */
#include "engine/terrain/PatchMeshes.h"

#include <array>
#include <mutex>

namespace Orvex
{
namespace
{
struct Builder
{
    std::vector<std::uint32_t> out;

    // Stores the triangle with the winding of (v(0,0), v(0,1), v(1,1)): counter-clockwise seen
    // from above in (i, j), i.e. a positive signed area with j as the first axis.
    void Add(int ai, int aj, int bi, int bj, int ci, int cj)
    {
        // Twice the signed area: (0,0), (0,1), (1,1) gives 1 * 1 - 0 * 1 = 1 and is stored as is,
        // while (0,0), (1,1), (0,1) gives -1 and has b and c swapped. Callers may list corners in
        // either order, which the mirrored sides and corners rely on.
        const int cross = (bj - aj) * (ci - ai) - (bi - ai) * (cj - aj);
        if (cross > 0)
            out.insert(out.end(), {std::uint32_t(PatchVertex(ai, aj)), std::uint32_t(PatchVertex(bi, bj)),
                                   std::uint32_t(PatchVertex(ci, cj))});
        else
            out.insert(out.end(), {std::uint32_t(PatchVertex(ai, aj)), std::uint32_t(PatchVertex(ci, cj)),
                                   std::uint32_t(PatchVertex(bi, bj))});
    }
};

// Maps a side's (position k, depth d) to patch coordinates.
struct Side
{
    int bit;
    int (*i)(int k, int d);
    int (*j)(int k, int d);
};

// Depth 0 is the border itself and depth 1 the line of vertices next to it. Right and top count
// down from 16, so one loop can serve all four sides.
const Side kSides[4] = {
    {kEdgeLeft, [](int, int d) { return d; }, [](int k, int) { return k; }},
    {kEdgeRight, [](int, int d) { return 16 - d; }, [](int k, int) { return k; }},
    {kEdgeTop, [](int k, int) { return k; }, [](int, int d) { return 16 - d; }},
    {kEdgeBottom, [](int k, int) { return k; }, [](int, int d) { return d; }},
};

// Corners: (left or right side bit, top or bottom side bit, sign of i, sign of j).
struct Corner
{
    int vertical, horizontal;
    bool flipI, flipJ;
};
const Corner kCorners[4] = {
    {kEdgeLeft, kEdgeTop, false, true},
    {kEdgeRight, kEdgeTop, true, true},
    {kEdgeLeft, kEdgeBottom, false, false},
    {kEdgeRight, kEdgeBottom, true, false},
};
} // namespace

std::vector<std::uint32_t> BuildPatchTriangleList(int edgeMask)
{
    Builder b;
    // The largest variant is the full grid with 16 * 16 * 2 * 3 = 1536 indices, so the vector does
    // not reallocate while it is filled.
    b.out.reserve(1734);
    const auto stitched = [edgeMask](int bit) { return (edgeMask & bit) == 0; };
    for (const Side& side : kSides)
    {
        if (!stitched(side.bit))
            continue;
        // Covers positions 2 to 14; the two steps at either end belong to the corner fans. For k =
        // 1 the border edge runs straight from 2 to 4, and position 3 is used only at depth 1.
        for (int k = 1; k <= 6; ++k)
        {
            const int a = 2 * k, m = 2 * k + 1, c = 2 * k + 2;
            b.Add(side.i(a, 1), side.j(a, 1), side.i(a, 0), side.j(a, 0), side.i(m, 1), side.j(m, 1));
            b.Add(side.i(a, 0), side.j(a, 0), side.i(c, 0), side.j(c, 0), side.i(m, 1), side.j(m, 1));
            b.Add(side.i(c, 0), side.j(c, 0), side.i(c, 1), side.j(c, 1), side.i(m, 1), side.j(m, 1));
        }
    }
    for (const Corner& corner : kCorners)
    {
        const bool v = stitched(corner.vertical), h = stitched(corner.horizontal);
        if (!v && !h)
            continue;
        // (p, q): p counted inward from the vertical side, q from the horizontal one.
        const auto ii = [&](int p) { return corner.flipI ? 16 - p : p; };
        const auto jj = [&](int q) { return corner.flipJ ? 16 - q : q; };
        // Each ring is walked as a fan around (1, 1). It leaves out the odd border vertex of a
        // stitched side, (1, 0) on the horizontal and (0, 1) on the vertical one. Five ring points
        // make four triangles, four make three.
        static const int kBoth[][2] = {{1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}};
        static const int kHorizontal[][2] = {{0, 1}, {0, 0}, {2, 0}, {2, 1}};
        static const int kVertical[][2] = {{1, 2}, {0, 2}, {0, 0}, {1, 0}};
        const int(*ring)[2] = v && h ? kBoth : (h ? kHorizontal : kVertical);
        const int count = v && h ? 5 : 4;
        for (int n = 0; n + 1 < count; ++n)
            b.Add(ii(1), jj(1), ii(ring[n][0]), jj(ring[n][1]), ii(ring[n + 1][0]), jj(ring[n + 1][1]));
    }
    // A stitched side's outermost row of cells is already filled by its side and corner triangles,
    // so the grid starts one step further in; a full-resolution side keeps that row here.
    const int j0 = stitched(kEdgeBottom) ? 1 : 0, j1 = stitched(kEdgeTop) ? 15 : 16;
    const int i0 = stitched(kEdgeLeft) ? 1 : 0, i1 = stitched(kEdgeRight) ? 15 : 16;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            b.Add(i, j, i, j + 1, i + 1, j + 1);
            b.Add(i, j, i + 1, j + 1, i + 1, j);
        }
    return b.out;
}

std::vector<std::uint16_t> StripifyTriangles(const std::vector<std::uint32_t>& triangles)
{
    std::vector<std::uint16_t> strip;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const std::uint16_t tri[3] = {std::uint16_t(triangles[t]), std::uint16_t(triangles[t + 1]),
                                      std::uint16_t(triangles[t + 2])};
        const size_t n = strip.size();
        bool joined = false;
        if (n >= 3)
        {
            // The next strip triangle starts at n - 2; odd starts are drawn reversed.
            const bool odd = ((n - 2) & 1) != 0;
            // After a b c the next triangle starts at 1 and is drawn as c, b, x, so only a
            // triangle with the directed edge c to b can extend the strip by one index.
            const std::uint16_t first = odd ? strip[n - 1] : strip[n - 2];
            const std::uint16_t second = odd ? strip[n - 2] : strip[n - 1];
            for (int r = 0; r < 3 && !joined; ++r)
                if (tri[r] == first && tri[(r + 1) % 3] == second)
                {
                    strip.push_back(tri[(r + 2) % 3]);
                    joined = true;
                }
        }
        if (joined)
            continue;
        if (n > 0)
        {
            // Repeated vertices make the joining triangles empty; the last
            // copy of tri[0] must start at an even position to keep the winding.
            strip.push_back(strip.back());
            strip.push_back(tri[0]);
            strip.push_back(tri[0]);
            // After a b c the join appends c, d, d, which leaves the last d at position 5; one
            // more d moves it to 6, and d, e, f is then drawn unreversed.
            if ((strip.size() - 1) & 1)
                strip.push_back(tri[0]);
        }
        else
        {
            strip.push_back(tri[0]);
        }
        strip.push_back(tri[1]);
        strip.push_back(tri[2]);
    }
    return strip;
}

std::vector<std::uint32_t> StripToTriangles(const std::vector<std::uint16_t>& strip)
{
    std::vector<std::uint32_t> out;
    for (size_t k = 0; k + 2 < strip.size(); ++k)
    {
        std::uint32_t a = strip[k], b = strip[k + 1], c = strip[k + 2];
        // Skipped windows still advance k, so the parity below follows the position in the strip
        // and not the number of triangles kept.
        if (a == b || b == c || a == c)
            continue;
        if (k & 1)
            std::swap(a, b);
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

const std::vector<std::uint16_t>& GetPatchIndexStrip(int edgeMask)
{
    static std::array<std::vector<std::uint16_t>, 16> strips;
    static std::array<std::once_flag, 16> built;
    const int mask = edgeMask & 15;
    // One flag per mask: concurrent first callers of the same mask wait for a single build, and
    // other masks are not held up. An entry is not changed afterwards, so the returned reference
    // stays valid.
    std::call_once(built[mask], [mask] { strips[mask] = StripifyTriangles(BuildPatchTriangleList(mask)); });
    return strips[mask];
}

} // namespace Orvex
