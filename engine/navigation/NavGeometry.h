#pragma once

// Small geometry functions shared by the mesh, the queries and their users.
// Their tolerances are part of the behaviour of everything built on them, so
// they are kept exactly as written here.

#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
// The point of triangle a, b, c nearest to p (3D, Voronoi regions).
NavVec3 closestPointOnTriangle(NavVec3 p, NavVec3 a, NavVec3 b, NavVec3 c);

// Clips segment p0->p1 against a convex polygon in the plane. Outputs are
// written in every case; true when the segment's line range meets it.
bool clipSegmentToPolygon2D(NavVec3 p0, NavVec3 p1, const NavVec3* vertices, int count, float* tEnter, float* tLeave,
                            int* edgeEnter, int* edgeLeave);

// Squared planar distance from pt to segment p->q; t: parameter of the
// nearest point of the segment.
float pointSegmentDistanceSquared2D(NavVec3 pt, NavVec3 p, NavVec3 q, float* t);
float pointSegmentDistanceSquared2D(NavVec3 pt, NavVec3 p, NavVec3 q);

// True when pt lies over triangle a, b, c (barycentric tolerance 0.0001);
// height then receives the triangle's y there.
bool heightOnTriangle(NavVec3 pt, NavVec3 a, NavVec3 b, NavVec3 c, float* height);

// Points on an edge count as inside; an empty polygon contains everything.
bool insideConvexPolygon2D(NavVec3 pt, const NavVec3* vertices, int count);

// Crossing-number test plus, for every edge j (vertex j to vertex j + 1),
// the squared distance from pt and the parameter of the nearest edge point.
bool insidePolygonWithEdgeDistances2D(NavVec3 pt, const NavVec3* vertices, int count, float* distSquared, float* t);

void projectPolygonOnAxis2D(NavVec3 axis, const NavVec3* vertices, int count, float* outMin, float* outMax);

// Separating-axis test; touching or nearly touching (< 0.0001) counts as apart.
bool convexPolygonsOverlap2D(const NavVec3* a, int countA, const NavVec3* b, int countB);

// Tile side (0-7) of pt outside bounds bmin..bmax, 0xFF inside.
std::uint8_t boundsSide(NavVec3 pt, NavVec3 bmin, NavVec3 bmax);

} // namespace Orvex
