#pragma once

// The triangles of a 17 x 17 terrain patch in its sixteen variants. Bit i of
// the edge mask marks side i (0 left, 1 right, 2 top, 3 bottom) as drawn at
// full resolution; a clear bit stitches that side to every second vertex so
// that it meets a patch one level coarser without cracks.

#include <cstdint>
#include <vector>

namespace Orvex
{
constexpr int kPatchVertexCount = 17 * 17;

enum PatchEdgeBit : int
{
    kEdgeLeft = 1,
    kEdgeRight = 2,
    kEdgeTop = 4,
    kEdgeBottom = 8,
};

// Vertex (i, j) of a patch: i along X, j along Z.
inline int PatchVertex(int i, int j)
{
    return 17 * i + j;
}

// Triangle list of the variant, three indices per triangle, one winding.
std::vector<std::uint32_t> BuildPatchTriangleList(int edgeMask);

// One strip covering a triangle list with its winding (degenerate joins where needed).
std::vector<std::uint16_t> StripifyTriangles(const std::vector<std::uint32_t>& triangles);

// The cached strip of mask & 15, built on first use and kept for the run.
const std::vector<std::uint16_t>& GetPatchIndexStrip(int edgeMask);

// Triangles of a strip, degenerate ones dropped, each in its drawn winding.
std::vector<std::uint32_t> StripToTriangles(const std::vector<std::uint16_t>& strip);

} // namespace Orvex
