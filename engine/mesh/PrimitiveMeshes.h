#pragma once

// Generated geometry for content and tests: the primitive shapes (box,
// plane, sphere, capsule, cylinder, quad), centred on the origin, with
// positions, normals and one UV set, as one triangle submesh. The round
// shapes stand on the y axis, 24 segments around.

namespace Orvex
{
class Mesh;

// A box centred on the origin with the given full sizes; 24 vertices, 36 indices.
void BuildBoxMesh(Mesh& mesh, float sizeX, float sizeY, float sizeZ);
// A plane in XZ facing +Y, centred on the origin, cut into divisions x
// divisions quads (at most 255); one quad is 4 vertices and 6 indices.
void BuildPlaneMesh(Mesh& mesh, float sizeX, float sizeZ, int divisions = 1);
void BuildSphereMesh(Mesh& mesh, float radius);
// Full height, both caps included (at least the diameter).
void BuildCapsuleMesh(Mesh& mesh, float radius, float height);
// Closed by a disc at each end.
void BuildCylinderMesh(Mesh& mesh, float radius, float height);
// In XY, facing -z.
void BuildQuadMesh(Mesh& mesh, float sizeX, float sizeY);

} // namespace Orvex
