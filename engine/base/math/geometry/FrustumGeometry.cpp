/*
 * Turns projection matrices into frustum planes and corners, cuts slices out of a frustum and
 * bounds them with spheres, and builds the points that enclose possible shadow casters. Corners 0
 * to 3 lie at clip z = -1 and 4 to 7 at z = 1, with i and i + 4 on one edge; slicing, the sphere
 * and the face table depend on that order. BuildShadowCasterPoints clips the frustum's faces to
 * the scene box, then pushes the remaining vertices against the light.
 */
#include "engine/base/math/geometry/FrustumGeometry.h"

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/PlaneClipping.h"

#include <algorithm>
#include <cstdint>

#include <cmath>

namespace Orvex
{
namespace
{
float SqrDistance(const Vector3f& a, const Vector3f& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

Vector3f Midpoint(const Vector3f& a, const Vector3f& b)
{
    return Vector3f((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
}

float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Rows are the four points' entries.
float Det4(const float m[4][4])
{
    float result = 0.0f;
    for (int column = 0; column < 4; ++column)
    {
        float minor[9];
        int k = 0;
        for (int row = 1; row < 4; ++row)
        {
            for (int c = 0; c < 4; ++c)
            {
                if (c != column)
                    minor[k++] = m[row][c];
            }
        }
        // Expands along the first row, where the cofactor signs alternate.
        const float sign = (column % 2 == 0) ? 1.0f : -1.0f;
        result += sign * m[0][column] *
                  Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6], minor[7], minor[8]);
    }
    return result;
}
} // namespace

// A point is inside when -w <= x, y, z <= w, so row 3 plus or minus a row gives a plane that is
// positive inside. With identity, row 3 is (0, 0, 0, 1) and row 0 (1, 0, 0, 0): plane 0 is normal
// (1, 0, 0), distance 1, which is x >= -1, and plane 1 is x <= 1.
void ExtractProjectionPlanes(const Matrix4x4f& m, Plane out[kFrustumPlaneCount])
{
    auto row = [&](int r, float out4[4])
    {
        for (int c = 0; c < 4; ++c)
            out4[c] = m.Get(r, c);
    };
    float r0[4], r1[4], r2[4], r3[4];
    row(0, r0);
    row(1, r1);
    row(2, r2);
    row(3, r3);
    const float* sources[kFrustumPlaneCount] = {r0, r0, r1, r1, r2, r2};
    for (int i = 0; i < kFrustumPlaneCount; ++i)
    {
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        const float* s = sources[i];
        Vector3f normal(r3[0] + sign * s[0], r3[1] + sign * s[1], r3[2] + sign * s[2]);
        float distance = r3[3] + sign * s[3];
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        // Dividing distance too keeps it a true length; a zero normal is left as it is rather than
        // divided by zero.
        if (length > 0.0f)
        {
            normal = Vector3f(normal.x / length, normal.y / length, normal.z / length);
            distance /= length;
        }
        out[i] = Plane{normal, distance};
    }
}

void GetFrustumCorners(const Matrix4x4f& m, Vector3f out[8])
{
    static const float kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
    {
        const float x = kCorners[i][0], y = kCorners[i][1], z = kCorners[i][2];
        // The w of the corner, which MultiplyPoint3 leaves undivided. To get a projection's
        // frustum, m has to be its inverse. A corner with w near zero lies at infinity and is set
        // to the origin.
        const float w = x * m.Get(3, 0) + y * m.Get(3, 1) + z * m.Get(3, 2) + m.Get(3, 3);
        if (std::fabs(w) > 1e-7f)
        {
            const Vector3f p = m.MultiplyPoint3(Vector3f(x, y, z));
            out[i] = Vector3f(p.x / w, p.y / w, p.z / w);
        }
        else
        {
            out[i] = Vector3f(0, 0, 0);
        }
    }
}

void GetFrustumSlice(const Vector3f c[8], float a, float b, Vector3f out[8])
{
    // a and b are fractions along the edges: 0 and 1 return the whole frustum, 0 and 0.25 its
    // first quarter. out must not be c, since c[i] is read again after out[i] is written.
    for (int i = 0; i < 4; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            out[i][axis] = (1.0f - a) * c[i][axis] + a * c[i + 4][axis];
            out[i + 4][axis] = (1.0f - b) * c[i][axis] + b * c[i + 4][axis];
        }
    }
}

// Solves 2 c.p + k = |p|^2 for the four points by Cramer's rule, c being the centre and k the
// squared radius minus |c|^2. Putting s in the x, y or z column yields that coordinate, doubled,
// hence the 0.5. The points must not be coplanar, or a would be zero.
void CircumsphereOf4Points(const Vector3f p[4], Vector3f& center, float& radius)
{
    float s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = p[i].x * p[i].x + p[i].y * p[i].y + p[i].z * p[i].z;
    float ma[4][4], mx[4][4], my[4][4], mz[4][4], mc[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const float x = p[i].x, y = p[i].y, z = p[i].z;
        const float a[4] = {x, y, z, 1}, dx[4] = {s[i], y, z, 1}, dy[4] = {x, s[i], z, 1}, dz[4] = {x, y, s[i], 1},
                    c[4] = {s[i], x, y, z};
        for (int k = 0; k < 4; ++k)
        {
            ma[i][k] = a[k];
            mx[i][k] = dx[k];
            my[i][k] = dy[k];
            mz[i][k] = dz[k];
            mc[i][k] = c[k];
        }
    }
    const float a = Det4(ma);
    const float scale = 0.5f / a;
    center = Vector3f(Det4(mx) * scale, Det4(my) * scale, Det4(mz) * scale);
    // mc holds the squared lengths first instead of last, which flips the determinant's sign, so k
    // is -Det4(mc) / a.
    radius = std::sqrt(center.x * center.x + center.y * center.y + center.z * center.z - Det4(mc) / a);
}

void BoundingSphereOfSlice(const Vector3f corners[8], Vector3f& center, float& radius)
{
    const Vector3f& p0 = corners[0];
    const Vector3f& p1 = corners[3];
    const Vector3f& p2 = corners[5];
    const Vector3f& p3 = corners[7];
    // Tries the sphere on the far diagonal first, enough for a wide, shallow slice. With far
    // corners at +-2, near ones at +-1 and a depth of 2, r2 is 8 and the near points are at 1 + 1
    // + 4 = 6, so it holds. At depth 3 they are at 11, and the circumsphere is used.
    center = Midpoint(p2, p3);
    float r2 = SqrDistance(p2, center);
    if (SqrDistance(p0, center) <= r2 && SqrDistance(p1, center) <= r2)
    {
        radius = std::sqrt(r2);
        return;
    }
    center = Midpoint(p0, p1);
    r2 = SqrDistance(p0, center);
    if (SqrDistance(p2, center) <= r2 && SqrDistance(p3, center) <= r2)
    {
        radius = std::sqrt(r2);
        return;
    }
    const Vector3f points[4] = {p0, p1, p2, p3};
    CircumsphereOf4Points(points, center, radius);
}

void GetSpotLightPyramid(float range, float cotanHalfAngle, const Matrix4x4f& l, Vector3f out[5])
{
    const Vector3f x(l.Get(0, 0), l.Get(1, 0), l.Get(2, 0));
    const Vector3f y(l.Get(0, 1), l.Get(1, 1), l.Get(2, 1));
    const Vector3f z(l.Get(0, 2), l.Get(1, 2), l.Get(2, 2));
    const Vector3f apex(l.Get(0, 3), l.Get(1, 3), l.Get(2, 3));
    // Dividing by the cotangent multiplies by the tangent: range 10 at a half angle of 45 degrees
    // gives s = 10. cotanHalfAngle must not be zero.
    const float s = range / cotanHalfAngle;
    const Vector3f base = apex + z * range;
    out[0] = apex;
    out[1] = base - x * s - y * s;
    out[2] = base + x * s - y * s;
    out[3] = base + x * s + y * s;
    out[4] = base - x * s + y * s;
}

// Narrows [enter, leave] to the t with p * t <= q. A negative p turns the inequality round and
// gives a lower bound, a positive p an upper one: p = 2, q = 6 means t <= 3. With p near zero t
// has no say, and q alone decides. On false the range is left unchanged.
bool ClipLineParameter(float p, float q, float& enter, float& leave)
{
    if (p < -1e-10f)
    {
        const float t = q / p;
        if (t > leave)
            return false;
        enter = std::max(enter, t);
        return true;
    }
    if (p > 1e-10f)
    {
        const float t = q / p;
        if (t < enter)
            return false;
        leave = std::min(leave, t);
        return true;
    }
    return q >= 0.0f;
}

namespace
{
constexpr int kHullVertices = 256;
constexpr int kHullPolygons = 128;

// Polygons lie back to back with no stored offsets, so a reader finds one by adding up the counts
// before it.
struct PolygonBuffer
{
    Vector3f vertices[kHullVertices];
    uint8_t counts[kHullPolygons];
    int polygonCount = 0;
    int vertexCount = 0;

    // False when the polygon would not fit.
    bool Add(const Vector3f* polygon, int count)
    {
        if (count <= 0 || polygonCount >= kHullPolygons || vertexCount + count > kHullVertices)
            return false;
        std::copy(polygon, polygon + count, vertices + vertexCount);
        counts[polygonCount++] = static_cast<uint8_t>(count);
        vertexCount += count;
        return true;
    }
};

// The six box planes in the order they cut: y, x, then z, each minimum before its maximum.
void GetBoxPlanes(const BoxMinMax& box, Plane out[6])
{
    out[0] = Plane{Vector3f(0, 1, 0), -box.min.y};
    out[1] = Plane{Vector3f(0, -1, 0), box.max.y};
    out[2] = Plane{Vector3f(1, 0, 0), -box.min.x};
    out[3] = Plane{Vector3f(-1, 0, 0), box.max.x};
    out[4] = Plane{Vector3f(0, 0, 1), -box.min.z};
    out[5] = Plane{Vector3f(0, 0, -1), box.max.z};
}

// The point where v, pushed along -d, leaves the box; false when the line misses it.
bool ExtrudeOutOfBox(const Vector3f& v, const Vector3f& d, const BoxMinMax& box, Vector3f& out)
{
    // Starting enter at 0 limits the search to points from v onward along -d. Each pair below
    // states one box side as p * t <= q for v - d * t.
    float enter = 0.0f, leave = 1e30f;
    const float constraints[6][2] = {{d.z, v.z - box.min.z}, {-d.z, box.max.z - v.z}, {d.y, v.y - box.min.y},
                                     {-d.y, box.max.y - v.y}, {d.x, v.x - box.min.x}, {-d.x, box.max.x - v.x}};
    for (const auto& c : constraints)
    {
        if (!ClipLineParameter(c[0], c[1], enter, leave))
            return false;
    }
    if (leave >= 0.0f)
        out = v - d * leave;
    else if (enter >= 0.0f)
        out = v - d * enter;
    else
        return false;
    return true;
}
} // namespace

// Appends to points without clearing them, and adds nothing when the frustum misses the scene box.
void BuildShadowCasterPoints(const Vector3f corners[8], const Vector3f& lightDirection, const BoxMinMax& scene,
                             std::vector<Vector3f>& points)
{
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                         {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    PolygonBuffer buffers[2];
    PolygonBuffer* current = &buffers[0];
    PolygonBuffer* next = &buffers[1];
    for (const auto& face : kFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        current->Add(quad, 4);
    }
    Plane planes[6];
    GetBoxPlanes(scene, planes);
    for (int p = 0; p < 6 && current->polygonCount > 0; ++p)
    {
        next->polygonCount = next->vertexCount = 0;
        // Collects the points made by this plane across the polygons; they become the cap that
        // closes the cut hull, so later planes can cut it too. The last plane needs no cap, as no
        // cut follows.
        Vector3f created[kHullVertices];
        uint8_t createdCount = 0;
        const Vector3f* polygon = current->vertices;
        for (int i = 0; i < current->polygonCount; ++i)
        {
            // A clip adds at most one vertex and creates at most two; stop before the scratch would overflow.
            if (createdCount + 2 > kHullVertices || next->vertexCount + current->counts[i] + 1 > kHullVertices)
                break;
            Vector3f clipped[kHullVertices];
            uint8_t count = 0;
            if (ClipPolygonByPlane(current->counts[i], polygon, planes[p], count, clipped, createdCount, created))
                next->Add(clipped, count);
            // Steps by the source count, whether or not the polygon survived.
            polygon += current->counts[i];
        }
        if (createdCount > 0 && p < 5)
            next->Add(created, createdCount);
        std::swap(current, next);
    }
    if (current->polygonCount == 0)
        return;
    // Room for a vertex and its pushed copy. Vertices shared by faces are repeated: a frustum
    // wholly inside the box has 6 * 4 = 24 vertices, hence up to 48 points.
    points.reserve(points.size() + 2 * static_cast<size_t>(current->vertexCount));
    for (int i = 0; i < current->vertexCount; ++i)
    {
        const Vector3f& v = current->vertices[i];
        points.push_back(v);
        Vector3f extruded;
        if (ExtrudeOutOfBox(v, lightDirection, scene, extruded))
            points.push_back(extruded);
    }
}

} // namespace Orvex
