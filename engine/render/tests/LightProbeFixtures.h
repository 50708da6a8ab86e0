#pragma once

// Light probe data for tests, made by hand.

#include "engine/render/lighting/LightProbes.h"

namespace Orvex
{
// Probes at the origin and the three unit points; probe k has coefficient 0 (red) = k + 1.
inline LightProbeData UnitTetrahedron()
{
    LightProbeData data;
    data.positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    data.hullRays = {Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1)};
    data.coefficients.assign(4 * 27, 0.0f);
    for (int k = 0; k < 4; ++k)
        data.coefficients[static_cast<size_t>(k) * 27] = float(k + 1);
    // Inner: p - P3 to (w0, w1, w2); rows (-1, -1, -1), (1, 0, 0), (0, 1, 0), stored column by column.
    LightProbeTetrahedron inner{{0, 1, 2, 3}, {-1, -1, -1, 1}, {-1, 1, 0, -1, 0, 1, -1, 0, 0, 0, 0, 0}};
    // Outer cell under the face (P0, P1, P2), rays straight down: a = 0, b = 1, c = z, so t = -z.
    LightProbeTetrahedron outer{{0, 1, 2, -2}, {-1, -1, -1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}};
    data.tetrahedra = {inner, outer};
    return data;
}

} // namespace Orvex
