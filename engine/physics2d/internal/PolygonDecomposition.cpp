/*
 * Turns polygon paths into convex library shapes, cleaning the points twice: paths are mapped and
 * welded before the tessellator sees them, and the pieces it returns are welded and checked before
 * a shape is built. A path or piece that fails drops out alone, so the others can still yield
 * shapes.
 */
#include "engine/physics2d/internal/PolygonDecomposition.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "platform/tess/Tessellator.h"

#include <cmath>

namespace Orvex
{
namespace
{
// Both the tessellator's piece size and the stride of its element list, so the loops below must
// use the same value.
constexpr int kMaxPieceVertices = 8;
// The library's linear slop, squared.
constexpr float kWeldDistanceSquared = 2.5e-5f;

} // namespace

std::vector<Vector2f> TransformPath2D(const Polygon2D::Path& path, const Matrix4x4f& m)
{
    std::vector<Vector2f> out;
    out.reserve(path.size());
    for (const Vector2f& p : path)
    {
        const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3);
        const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3);
        const float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 3);
        // The limit is compared squared (1000000 * 1000000 = 1e12), and z counts although it is
        // dropped below. One bad point discards the whole path.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || x * x + y * y + z * z > 1e12f)
            return {};
        const Vector2f mapped(x, y);
        // Compared with the last kept point: points 0.004 apart merge (1.6e-5), points 0.006 apart
        // both stay (3.6e-5).
        if (!out.empty() && SqrMagnitude(mapped - out.back()) <= kWeldDistanceSquared)
            continue;
        out.push_back(mapped);
    }
    return out;
}

std::vector<b2PolygonShape> DecomposePolygon(const Polygon2D& polygon, const Matrix4x4f& matrix)
{
    Tessellator tessellator;
    int handedOver = 0;
    for (const Polygon2D::Path& path : polygon.m_Paths)
    {
        if (path.size() < 3)
            continue;
        const std::vector<Vector2f> mapped = TransformPath2D(path, matrix);
        tessellator.AddContour(mapped.empty() ? nullptr : &mapped[0].x, static_cast<int>(mapped.size()));
        ++handedOver;
    }
    std::vector<b2PolygonShape> shapes;
    if (handedOver == 0 || !tessellator.Tessellate(TessWinding::kOdd, kMaxPieceVertices))
        return shapes;
    const float* vertices = tessellator.GetVertices();
    const int* elements = tessellator.GetElements();
    for (int piece = 0; piece < tessellator.GetPolygonCount(); ++piece)
    {
        Vector2f kept[kMaxPieceVertices];
        int count = 0;
        for (int k = 0; k < kMaxPieceVertices; ++k)
        {
            const int index = elements[piece * kMaxPieceVertices + k];
            // A piece with fewer than 8 vertices is padded with the undefined index, so the first
            // one ends it.
            if (index == Tessellator::kUndefinedIndex)
                break;
            const Vector2f vertex(vertices[2 * index], vertices[2 * index + 1]);
            if (count > 0 && SqrMagnitude(vertex - kept[count - 1]) <= kWeldDistanceSquared)
                continue;
            kept[count++] = vertex;
        }
        // Welding can leave a thin triangle with only two points.
        if (count <= 2 || !IsValidBox2DPolygon(kept, count))
            continue;
        shapes.push_back(MakePolygonShape(kept, count));
    }
    return shapes;
}

} // namespace Orvex
