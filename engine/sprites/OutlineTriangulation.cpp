// Hands the generator's outlines out: one by one without their nearly
// collinear points, as one triangle mesh, and as the rectangle they cover.

#include "engine/base/Log.h"
#include "engine/sprites/AlphaOutlineGenerator.h"
#include "platform/tess/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Both limits are absolute distances in the units of the vertices, not fractions of an edge
// length.
constexpr float kCollinearDistance = 1e-4f;
constexpr float kMergeDistance = 1e-5f;

Vector2f Pos(const OutlineVertex& v)
{
    return Vector2f(v.x, v.y);
}

float Distance(Vector2f a, Vector2f b)
{
    return Magnitude(a - b);
}

// The index of the first vertex within the merge distance on both axes, or
// a new vertex.
int32_t MergedIndex(std::vector<Vector2f>& vertices, Vector2f p)
{
    // The search is linear, so mesh building slows with the number of distinct vertices times the
    // number of triangle corners.
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        if (std::fabs(vertices[i].x - p.x) <= kMergeDistance && std::fabs(vertices[i].y - p.y) <= kMergeDistance)
            return static_cast<int32_t>(i);
    }
    vertices.push_back(p);
    return static_cast<int32_t>(vertices.size() - 1);
}

} // namespace

// Measures to the segment, not to the endless line through it. With a = (0,0) and b = (4,0), the
// point (5,0) is 1 away from b and not near, so the tip of a spike survives RemoveCollinearPoints.
bool PointNearSegment(Vector2f p, Vector2f a, Vector2f b)
{
    const Vector2f ab = b - a;
    const float u = (p.x - a.x) * ab.x + (p.y - a.y) * ab.y;
    const float lengthSq = ab.x * ab.x + ab.y * ab.y;
    float distance;
    // u is the projection scaled by the squared length. When a and b coincide, u and lengthSq are
    // both 0 and this branch is taken, which keeps the division below from seeing a zero.
    if (u <= 0.0f)
        distance = Distance(p, a);
    else if (u >= lengthSq)
        distance = Distance(p, b);
    else
        distance = Distance(p, a + ab * (u / lengthSq));
    return distance <= kCollinearDistance;
}

// Drops points lying on the segment between their neighbours, including repeated points. The
// contour is closed, so the first and last points are tested separately across the seam. Each
// removal needs three points, so at least two remain.
void RemoveCollinearPoints(std::vector<OutlineVertex>& points)
{
    if (points.size() < 3)
        return;
    size_t i = 0;
    while (i + 2 < points.size())
    {
        // After an erase i stays put, because the same point now has a new successor to test. From
        // (0,0), (1,0), (2,0), (2,2) the second point goes, then (2,0) is tested against (2,2) and
        // stays.
        if (PointNearSegment(Pos(points[i + 1]), Pos(points[i]), Pos(points[i + 2])))
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
        else
            ++i;
    }
    if (points.size() >= 3 && PointNearSegment(Pos(points[0]), Pos(points.back()), Pos(points[1])))
        points.erase(points.begin());
    if (points.size() >= 3 && PointNearSegment(Pos(points.back()), Pos(points[points.size() - 2]), Pos(points[0])))
        points.pop_back();
}

bool AlphaOutlineGenerator::CopyOutline(int index, TracedOutline& out) const
{
    if (index < 0 || index >= static_cast<int>(m_Outlines.size()))
        return false;
    // Cleaning happens on the copy, so the stored outline keeps its vertices. A bad index leaves
    // out untouched.
    out = m_Outlines[index];
    RemoveCollinearPoints(out.vertices);
    return true;
}

bool AlphaOutlineGenerator::TriangulateOutlines(std::vector<Vector2f>& vertices, std::vector<int32_t>& indices) const
{
    // No outlines counts as success, and the output vectors are not touched on this path.
    if (m_Outlines.empty())
        return true;
    std::vector<std::vector<OutlineVertex>> contours;
    for (const TracedOutline& outline : m_Outlines)
        contours.push_back(outline.vertices);
    return TriangulateContours(contours, vertices, indices);
}

// Expects solids and holes wound in opposite directions, as TraceNextContour leaves them, because
// under the non-zero rule a hole cancels the solid around it. On failure both output vectors are
// empty.
bool TriangulateContours(const std::vector<std::vector<OutlineVertex>>& contours, std::vector<Vector2f>& vertices,
                         std::vector<int32_t>& indices)
{
    vertices.clear();
    indices.clear();
    Tessellator tessellator;
    std::vector<float> xy;
    for (const std::vector<OutlineVertex>& contour : contours)
    {
        std::vector<OutlineVertex> points = contour;
        RemoveCollinearPoints(points);
        if (points.empty())
            continue;
        xy.clear();
        for (const OutlineVertex& p : points)
        {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        tessellator.AddContour(xy.data(), static_cast<int>(points.size()));
    }
    // The element count means nothing when the tessellation failed.
    if (!tessellator.Tessellate(TessWinding::kNonZero, 3))
    {
        ErrorString("Sprite outline triangulation failed; the outline mesh is left empty");
        return false;
    }
    const int vertexCount = tessellator.GetVertexCount();
    const int* elements = tessellator.GetElements();
    const float* positions = tessellator.GetVertices();
    const int triangles = tessellator.GetPolygonCount();
    for (int t = 0; t < triangles; ++t)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            // An element is an index into positions, which holds two floats per vertex, so it is
            // checked before it is used. A bad one discards the triangles gathered so far, and the
            // caller never receives part of a mesh.
            const int element = elements[3 * t + corner];
            if (element < 0 || element >= vertexCount)
            {
                ErrorString("Sprite outline triangulation gave an invalid vertex; the outline mesh is left empty");
                vertices.clear();
                indices.clear();
                return false;
            }
            // Corners at the same place share one index. The comparison uses unrounded positions,
            // so vertices that first coincide after the rounding below keep separate indices.
            indices.push_back(MergedIndex(vertices, Vector2f(positions[2 * element], positions[2 * element + 1])));
        }
    }
    // Tessellation can add vertices where edges cross, and these need not fall on whole pixels.
    // Rounding in place leaves the indices valid.
    for (Vector2f& v : vertices)
    {
        v.x = std::floor(v.x + 0.5f);
        v.y = std::floor(v.y + 0.5f);
    }
    return true;
}

// Joins the bounds Init stored for each outline, which were clamped to the block and taken before
// Generate rounded the vertices. Spans 2 to 6 and 4 to 10 give x = 2 and width 8. Without outlines
// out is not written.
bool AlphaOutlineGenerator::GetOutlinesBounds(Rectf& out) const
{
    if (m_Outlines.empty())
        return false;
    float minX = m_Outlines[0].minX, minY = m_Outlines[0].minY;
    float maxX = m_Outlines[0].maxX, maxY = m_Outlines[0].maxY;
    for (const TracedOutline& outline : m_Outlines)
    {
        minX = std::min(minX, outline.minX);
        minY = std::min(minY, outline.minY);
        maxX = std::max(maxX, outline.maxX);
        maxY = std::max(maxY, outline.maxY);
    }
    out = Rectf{minX, minY, maxX - minX, maxY - minY};
    return true;
}

} // namespace Orvex
