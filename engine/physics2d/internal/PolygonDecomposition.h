#pragma once

// Polygon paths into convex pieces the physics library accepts: every path
// is mapped into the body frame, the tessellator cuts the odd-winding area
// into convex polygons of at most 8 vertices, and each piece is cleaned of
// near-duplicate vertices and validated.

#include "engine/base/math/Matrix4x4.h"
#include "engine/physics2d/Polygon2D.h"

#include <box2d/b2_polygon_shape.h>

#include <vector>

namespace Orvex
{
// The path in the body frame with near duplicates dropped; empty when any
// point is not finite or lies farther than 1000000 from the body origin.
std::vector<Vector2f> TransformPath2D(const Polygon2D::Path& path, const Matrix4x4f& matrix);

// One shape per valid piece; empty when nothing survives.
std::vector<b2PolygonShape> DecomposePolygon(const Polygon2D& polygon, const Matrix4x4f& matrix);

} // namespace Orvex
