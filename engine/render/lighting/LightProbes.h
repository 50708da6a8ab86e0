#pragma once

// Baked lighting at points of the scene, nine spherical-harmonics
// coefficients per colour channel each, connected into tetrahedra whose
// outer faces extend to infinity along per-probe hull rays. A moving
// renderer is lit by the coefficients blended with the barycentric weights
// of the tetrahedron (or outer cell) around it, found by walking from the
// one it was in last time.

#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct LightProbeTetrahedron
{
    int32_t indices[4];    // probes; the fourth is negative for an outer cell (a hull triangle)
    int32_t neighbours[4]; // across the face opposite each vertex
    // Inner: a 3 x 3 matrix, column by column, taking p - P3 to the first three weights.
    // Outer: three rows (a, b, c) of x r0 + y r1 + z r2 + r3, stored column by column.
    float matrix[12];
};

struct LightProbeData
{
    std::vector<Vector3f> positions;
    std::vector<float> coefficients; // 27 per probe, coefficient-major r g b
    std::vector<Vector3f> hullRays;
    std::vector<LightProbeTetrahedron> tetrahedra;
};

// The weights (4) of p in a tetrahedron or outer cell, and t along the hull rays.
void GetBarycentric(const LightProbeData& data, const Vector3f& p, int tetrahedron, float weights[4], float& t);
// Walks from `index` to the cell holding p (at most one step per tetrahedron).
void FindTetrahedron(const LightProbeData& data, const Vector3f& p, int& index, float weights[4], float& t, int& steps);
// The blended coefficients at p; returns the cell (also stored in `hint`), -1 without tetrahedra.
int InterpolateLightProbes(const LightProbeData& data, const Vector3f& p, int* rendererHint, float out[27], int& hint,
                           float weights[4], int& steps);

} // namespace Orvex
