#pragma once

// Generated geometry for content and tests: an axis-aligned box and a flat
// plane, with positions, normals and one UV set, as one triangle submesh.

namespace Orvex
{
class Mesh;

// A box centred on the origin with the given full sizes; 24 vertices, 36 indices.
void BuildBoxMesh(Mesh& mesh, float sizeX, float sizeY, float sizeZ);
// A plane in XZ facing +Y, centred on the origin, cut into divisions x
// divisions quads (at most 255); one quad is 4 vertices and 6 indices.
void BuildPlaneMesh(Mesh& mesh, float sizeX, float sizeZ, int divisions = 1);

} // namespace Orvex
