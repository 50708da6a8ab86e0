/*
 * Tests a screen point against the world-space corners of a rectangle, and rounds points of an
 * element to the pixel grid of a canvas. With a camera the test casts a ray at two triangles;
 * without one, the corners' world x and y are compared directly with the screen point. For
 * snapping, MakePixelSpace gathers the matrices, scale and parent offsets once, and Snap then
 * takes each point to canvas space, rounds it there and brings it back.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/base/math/Matrix4x4.h"
#include "engine/core/scene/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace UI
{
namespace
{
// Two-sided ray-triangle test (edges count as inside).
bool RayHitsTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                     const Vector3f& c)
{
    const Vector3f e1 = b - a, e2 = c - a;
    const Vector3f p = Cross(direction, e2);
    const float det = Dot(e1, p);
    // Near zero, the ray runs parallel to the triangle's plane or the triangle has no area. The
    // sign of det is not tested, which is what makes both faces count.
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inv = 1.0f / det;
    const Vector3f s = origin - a;
    const float u = Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    // The distance along the ray must not be negative, so a triangle behind the origin is no hit.
    return Dot(e2, q) * inv >= 0.0f;
}

float DistanceToSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    // Stays at a for a segment of zero length, which would otherwise divide by zero, and for
    // points that project before the start.
    Vector2f nearest = a;
    if (lengthSq != 0.0f)
    {
        const float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq;
        if (t > 1.0f)
            nearest = b;
        else if (t >= 0.0f)
            nearest = Vector2f(a.x + t * dx, a.y + t * dy);
    }
    return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

// Even-odd rule, and points on an edge count as inside.
bool QuadContainsPoint(const Vector3f corners[4], const Vector2f& p)
{
    const int edges[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    bool inside = false;
    float distance = std::numeric_limits<float>::infinity();
    for (const auto& edge : edges)
    {
        const Vector3f& a = corners[edge[0]];
        const Vector3f& b = corners[edge[1]];
        // The half-open comparison counts a shared corner for one edge only and skips horizontal
        // edges, so a.y - b.y is never zero in the division.
        if ((p.y < a.y) != (p.y < b.y) && p.x < b.x + (p.y - b.y) * (a.x - b.x) / (a.y - b.y))
            inside = !inside;
        distance = std::min(distance, DistanceToSegment(p, Vector2f(a.x, a.y), Vector2f(b.x, b.y)));
    }
    return inside || distance == 0.0f;
}

Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    // A w this small cannot be divided by sensibly, so the point falls back to the origin.
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    const Vector3f v = m.MultiplyPoint3(p);
    return Vector3f(v.x / w, v.y / w, v.z / w);
}

// Everything the snapping needs of a canvas and an element; false when the input stays unchanged.
struct PixelSpace
{
    float scale = 0.0f;
    float rx = 0.0f, ry = 0.0f;
    Matrix4x4f toCanvas, fromCanvas;
    Vector3f offset;
};

bool MakePixelSpace(Transform& element, Canvas* canvas, PixelSpace& out)
{
    if (canvas == nullptr || canvas->GetRenderMode() == kRenderModeWorld)
        return false;
    out.scale = canvas->GetScaleFactor();
    // The scale is a divisor here and in Snap.
    if (out.scale == 0.0f)
        return false;
    auto* c = static_cast<RectTransform*>(canvas->GetGameObject().QueryComponentExactClassID(kRectTransformClassID));
    if (c == nullptr)
        return false;
    out.toCanvas = c->GetWorldToLocalMatrix() * element.GetLocalToWorldMatrix();
    Matrix4x4f::InvertFull(out.toCanvas, out.fromCanvas);
    const Rectf rect = c->GetRect();
    out.rx = rect.x;
    out.ry = rect.y;
    Vector3f sum(0, 0, 0);
    // Sums the shifts that rounding would give each ancestor strictly between the element and the
    // canvas. At scale 2, a local x of 10.3 is 20.6 pixels, rounds to 21 and adds 0.4; dividing by
    // the scale below makes that 0.2 units. With 0.4999, an exact half rounds down.
    for (Transform* t = element.GetParent(); t != nullptr && t != c; t = t->GetParent())
    {
        const Vector3f& l = t->GetLocalPosition();
        sum = sum + Vector3f(std::floor(out.scale * l.x + 0.4999f) - out.scale * l.x,
                             std::floor(out.scale * l.y + 0.4999f) - out.scale * l.y, 0);
    }
    out.offset = sum * (1.0f / out.scale);
    return true;
}

Vector2f Snap(const PixelSpace& s, float x, float y)
{
    const Vector3f p = ProjectPoint(s.toCanvas, Vector3f(x + s.offset.x, y + s.offset.y, s.offset.z));
    const Vector3f snapped((s.rx + std::floor(s.scale * p.x - s.rx + 0.5f)) / s.scale,
                           (s.ry + std::floor(s.scale * p.y - s.ry + 0.5f)) / s.scale, p.z);
    const Vector3f q = ProjectPoint(s.fromCanvas, snapped);
    return Vector2f(q.x, q.y);
}
} // namespace

bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera)
{
    if (rect == nullptr)
        return true;
    const Rectf r = rect->GetRect();
    // The corners run round the perimeter; the split along the diagonal from 0 to 2 and the edge
    // list in QuadContainsPoint both rely on that order.
    Vector3f corners[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                           Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
    for (Vector3f& corner : corners)
        corner = rect->TransformPoint(corner);
    if (camera != nullptr)
    {
        Vector3f origin, direction;
        camera->ScreenPointToRay(Vector3f(screenPoint.x, screenPoint.y, 0), origin, direction);
        return RayHitsTriangle(origin, direction, corners[0], corners[1], corners[2]) ||
               RayHitsTriangle(origin, direction, corners[0], corners[2], corners[3]);
    }
    return QuadContainsPoint(corners, screenPoint);
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    PixelSpace space;
    if (element == nullptr || !MakePixelSpace(*element, canvas, space))
        return point;
    return Snap(space, point.x, point.y);
}

Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas)
{
    if (rect == nullptr)
        return Rectf{};
    const Rectf r = rect->GetRect();
    PixelSpace space;
    if (!MakePixelSpace(*rect, canvas, space))
        return r;
    // Each edge is snapped at its midpoint and supplies one coordinate. Width and height are
    // differences of snapped edges, not rounded sizes.
    const Vector2f left = Snap(space, r.x, r.y + r.height / 2);
    const Vector2f bottom = Snap(space, r.x + r.width / 2, r.y);
    const Vector2f right = Snap(space, r.x + r.width, r.y + r.height / 2);
    const Vector2f top = Snap(space, r.x + r.width / 2, r.y + r.height);
    return Rectf{left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

} // namespace UI

} // namespace Orvex
