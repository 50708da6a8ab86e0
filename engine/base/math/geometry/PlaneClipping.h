#pragma once

// Planes meeting segments and rays, and the clipping of a convex polygon by
// one plane that light rectangles and shadow volumes are built from.
// Normals are used as given; nothing allocates.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Plane.h"

#include <cstdint>

namespace Orvex
{
// Signed distance of the point: in front when >= 0.
float PlaneDistance(const Plane& plane, const Vector3f& point);
// False for a direction parallel to the plane (t untouched); else writes t and answers t > 0.
bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t);
// The point between a and b on the plane, when there is one.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out);
// 0 when the point is in front of every plane; else how far it lies behind the nearest violated one.
float NearestViolatedPlaneDistance(const Vector3f& point, const Plane* planes, int count);

// Clips a convex polygon; the points made on the plane are also appended to
// `created` (advancing createdCount). True when some vertex remains. The
// output starts at the end of the first kept edge.
bool ClipPolygonByPlane(int count, const Vector3f* vertices, const Plane& plane, uint8_t& outCount, Vector3f* out,
                        uint8_t& createdCount, Vector3f* created);

// Two-sided ray-triangle test; t (in units of the direction, >= 0) is written on a hit only.
bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& v0, const Vector3f& v1,
                          const Vector3f& v2, float& t);
bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& v0, const Vector3f& v1,
                          const Vector3f& v2);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);

struct BoxMinMax;
// Clips each polygon of the batch (`counts[i]` vertices each, one after another) by the plane,
// projects what remains through the matrix with the perspective divide and grows `box` by it;
// x and y end clamped to -1..1. The caller starts from an empty box; it stays empty when
// everything is clipped away. At most 128 clipped and 128 created vertices in all: a larger
// batch is refused (false, box untouched).
bool ProjectClippedPolygonBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                 const Plane& plane, const Matrix4x4f& matrix, BoxMinMax& box);
} // namespace Orvex
