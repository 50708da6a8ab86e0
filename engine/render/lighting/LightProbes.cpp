/*
 * Blends light probe coefficients at a point inside or around a mesh of tetrahedra.
 * InterpolateLightProbes starts from a remembered cell, FindTetrahedron walks from neighbour to
 * neighbour until no weight from GetBarycentric is negative, and those weights then mix the probes
 * of the cell. Cells with a negative fourth index lie outside the hull and have three probes;
 * OuterBarycentric handles them by solving for a distance t along the hull rays.
 */
#include "engine/render/lighting/LightProbes.h"

#include <cmath>

namespace Orvex
{
namespace
{
double CubeRoot(double v)
{
    return v < 0.0 ? -std::cbrt(-v) : std::cbrt(v);
}

// The real root of t^3 + a t^2 + b t + c.
float SolveCubic(double a, double b, double c)
{
    // Substituting x = t + e leaves x^3 + 3qx + 2r = 0, and a negative d means three real roots,
    // of which the cosine form gives the largest. For a = -6, b = 11, c = -6 the roots are 1, 2
    // and 3: e = -2, q = -1/3, r = 0, theta is 90 degrees, x is 1 and the result is 1 + 2 = 3.
    const double e = a / 3.0;
    const double q = b / 3.0 - e * e;
    const double r = e * e * e - e * b / 2.0 + c / 2.0;
    const double d = q * q * q + r * r;
    if (d >= 0.0)
    {
        const double s = CubeRoot(std::sqrt(d) - r);
        return static_cast<float>(s - e - q / s);
    }
    const double root = std::sqrt(-q * q * q);
    const double theta = std::acos(-r / root);
    const double l = CubeRoot(root);
    return static_cast<float>((l - q / l) * std::cos(theta / 3.0) - e);
}

// Takes the root with the plus sign. A nearly zero a makes the equation linear, and without a
// usable root the result is 0.
float SolveQuadratic(float a, float b, float c)
{
    if (std::abs(a) < 0.00001f)
        return std::abs(b) > 0.00001f ? -c / b : 0.0f;
    const float discriminant = b * b - 4.0f * a * c;
    return discriminant >= 0.0f ? (std::sqrt(discriminant) - b) / (2.0f * a) : 0.0f;
}

void OuterBarycentric(const LightProbeData& data, const Vector3f& p, const LightProbeTetrahedron& cell, float w[4],
                      float& t)
{
    const Vector3f& p0 = data.positions[cell.indices[0]];
    const Vector3f& p1 = data.positions[cell.indices[1]];
    const Vector3f& p2 = data.positions[cell.indices[2]];
    // Positive when p is on the side the triangle's normal points to. The fourth weight of -1 then
    // makes FindTetrahedron step to neighbours[3].
    const float side = Dot(p - p0, Cross(p1 - p0, p2 - p0));
    if (side > 0.0f)
    {
        w[0] = w[1] = w[2] = 0.0f;
        w[3] = -1.0f;
        t = -side;
        return;
    }
    const float* m = cell.matrix;
    // Column k holds (a_k, b_k, c_k).
    const float a = p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9];
    const float b = p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10];
    const float c = p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11];
    t = cell.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c);

    // The corners slide along their rays by t, and the weights are those of p in the shifted
    // triangle.
    const Vector3f q0 = p0 + data.hullRays[cell.indices[0]] * t;
    const Vector3f q1 = p1 + data.hullRays[cell.indices[1]] * t;
    const Vector3f q2 = p2 + data.hullRays[cell.indices[2]] * t;
    const Vector3f n = Cross(q1 - q0, q2 - q0);
    // Dropping the axis where the normal is largest keeps the projected triangle from collapsing
    // into a line.
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    int u = 1, v = 2; // drop x
    if (!(ax >= ay && ax >= az))
    {
        if (ay >= az)
            u = 0, v = 2; // drop y
        else
            u = 0, v = 1; // drop z
    }
    const float x0 = q0[u], y0 = q0[v];
    const float d1x = q1[u] - x0, d1y = q1[v] - y0, d2x = q2[u] - x0, d2y = q2[v] - y0;
    const float px = p[u] - x0, py = p[v] - y0;
    const float det = d1x * d2y - d2x * d1y;
    // A triangle without area puts the whole weight on the first corner instead of dividing by
    // zero.
    const float b1 = det != 0.0f ? (px * d2y - d2x * py) / det : 0.0f;
    const float b2 = det != 0.0f ? (d1x * py - px * d1y) / det : 0.0f;
    w[0] = 1.0f - b1 - b2;
    w[1] = b1;
    w[2] = b2;
    w[3] = 0.0f;
}
} // namespace

void GetBarycentric(const LightProbeData& data, const Vector3f& p, int tetrahedron, float weights[4], float& t)
{
    const LightProbeTetrahedron& cell = data.tetrahedra[tetrahedron];
    t = 0.0f;
    if (cell.indices[3] >= 0)
    {
        // Measured from the fourth corner: there v is zero and the weights come out as 0, 0, 0, 1.
        const Vector3f v = p - data.positions[cell.indices[3]];
        const float* m = cell.matrix;
        weights[0] = m[0] * v.x + m[3] * v.y + m[6] * v.z;
        weights[1] = m[1] * v.x + m[4] * v.y + m[7] * v.z;
        weights[2] = m[2] * v.x + m[5] * v.y + m[8] * v.z;
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        return;
    }
    OuterBarycentric(data, p, cell, weights, t);
}

void FindTetrahedron(const LightProbeData& data, const Vector3f& p, int& index, float weights[4], float& t, int& steps)
{
    const int count = static_cast<int>(data.tetrahedra.size());
    if (index < 0 || index >= count)
        index = 0;
    int previous = -1, beforePrevious = -1;
    steps = 0;
    for (int i = 0; i < count; ++i)
    {
        ++steps;
        GetBarycentric(data, p, index, weights, t);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            return;
        // Returning to the cell of two steps ago means the walk bounces A, B, A, so it settles for
        // this cell although a weight is negative.
        if (index == beforePrevious)
            return;
        // The smallest weight decides which neighbour comes next: (0.6, -0.3, 0.5, 0.2) picks
        // neighbours[1].
        int smallest;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            smallest = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            smallest = 1;
        else if (weights[2] < weights[3])
            smallest = 2;
        else
            smallest = 3;
        beforePrevious = previous;
        previous = index;
        index = data.tetrahedra[index].neighbours[smallest];
        // index stays out of range here, which tells the caller that no cell was found.
        if (index < 0 || index >= count)
            return;
    }
}

int InterpolateLightProbes(const LightProbeData& data, const Vector3f& p, int* rendererHint, float out[27], int& hint,
                           float weights[4], int& steps)
{
    for (int i = 0; i < 27; ++i)
        out[i] = 0.0f;
    const int count = static_cast<int>(data.tetrahedra.size());
    steps = 0;
    if (count == 0)
    {
        hint = -1;
        for (int i = 0; i < 4; ++i)
            weights[i] = 0.0f;
        return -1;
    }
    // A valid hint from the caller wins over the renderer's; if neither is in range,
    // FindTetrahedron starts at cell 0.
    if ((hint < 0 || hint >= count) && rendererHint != nullptr)
        hint = *rendererHint;
    float t = 0.0f;
    FindTetrahedron(data, p, hint, weights, t, steps);
    if (hint < 0 || hint >= count)
        return hint;
    if (rendererHint != nullptr)
        *rendererHint = hint;
    const LightProbeTetrahedron& cell = data.tetrahedra[hint];
    // The negative fourth index of an outer cell must not be used to look up coefficients.
    const int probes = cell.indices[3] >= 0 ? 4 : 3;
    for (int k = 0; k < probes; ++k)
    {
        const float* source = &data.coefficients[static_cast<size_t>(cell.indices[k]) * 27];
        for (int i = 0; i < 27; ++i)
            out[i] += weights[k] * source[i];
    }
    return hint;
}

} // namespace Orvex
