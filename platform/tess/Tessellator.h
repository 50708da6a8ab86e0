#pragma once

// Cuts closed 2D contours into convex polygons. Contours may be concave,
// overlap and nest; the winding rule decides which regions are inside (odd:
// a contour inside another makes a hole). Output polygons are
// counter-clockwise, convex and have at most the requested vertex count;
// together they cover exactly the inside. Cost: one GLU tessellation plus a
// merge pass quadratic in the triangle count, so meant for outlines of tens
// to hundreds of points.

#include <vector>

namespace Orvex
{
enum class TessWinding
{
    kOdd,
    kNonZero,
    kPositive,
    kNegative,
    kAbsGeqTwo,
};

class Tessellator
{
public:
    static constexpr int kUndefinedIndex = -1;

    Tessellator() = default;

    // count points, packed as x, y float pairs; fewer than 1 point adds nothing.
    void AddContour(const float* xy, int count);
    // Replaces any earlier result. False when the tessellator refused the
    // input (the result is then empty).
    bool Tessellate(TessWinding winding, int maxVerticesPerPolygon);

    int GetPolygonCount() const
    {
        return static_cast<int>(m_Elements.size()) / (m_MaxVertices > 0 ? m_MaxVertices : 1);
    }
    int GetVertexCount() const { return static_cast<int>(m_Vertices.size()) / 2; }
    // x, y pairs.
    const float* GetVertices() const { return m_Vertices.data(); }
    // maxVerticesPerPolygon entries per polygon; kUndefinedIndex after its last vertex.
    const int* GetElements() const { return m_Elements.data(); }

private:
    std::vector<std::vector<float>> m_Contours;
    std::vector<float> m_Vertices;
    std::vector<int> m_Elements;
    int m_MaxVertices = 0;
};

} // namespace Orvex
