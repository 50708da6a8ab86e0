#pragma once

// An obstacle box as the planes that bound the region it cuts out of a
// tile: its faces grown by the agent's size (radius sideways, height
// downwards), plus world-axis slabs where no box axis runs near that world
// axis.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"
#include "engine/navigation/internal/NavMeshCarvePolygons.h"

namespace Orvex
{
struct CarveBoxShape
{
    Matrix4x4f transform; // columns: three scaled axes, then the centre
    Vector3f halfExtents;
    Vector3f boundsMin; // world bounds of the transformed box
    Vector3f boundsMax;
};

// Planes relative to tileCentre; empty for a box with a collapsed axis.
CarvePlaneList BuildCarveBoxPlanes(const CarveBoxShape& box, NavVec3 tileCentre, float walkableHeight,
                                   float walkableRadius);
// World bounds of the box (centre 0, halfExtents) under transform.
void CarveBoxWorldBounds(const Matrix4x4f& transform, const Vector3f& halfExtents, Vector3f* outMin, Vector3f* outMax);

} // namespace Orvex
