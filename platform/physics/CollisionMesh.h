#pragma once

// Cooked collision meshes: the cooking of a point cloud into a convex hull or
// of a triangle list into a triangle mesh, written into a Stream in the
// kit's own format (a header, the vertices and the triangle indices), and
// the meshes created from such a stream. The search structure of a triangle
// mesh is built when it is created, not stored. Shapes of kind kConvex or
// kMesh refer to one; a mesh stays alive while a shape still uses it, even
// after its release.

#include "platform/physics/KitTypes.h"

#include <cstdint>

namespace platform::physics
{
class Stream;

enum ConvexFlag : std::uint32_t
{
    kConvexComputeHull = 4, // the points are a cloud; the cooking finds their hull
};

enum MeshFlag : std::uint32_t
{
    kMeshFlipNormals = 1, // the triangles' winding is reversed
    kMesh16BitIndices = 2,
};

// Shape-level flag of a mesh shape.
enum MeshShapeFlag : std::uint32_t
{
    kMeshSmoothSphereCollisions = 1,
};

struct ConvexMeshDesc
{
    std::uint32_t numVertices = 0;
    std::uint32_t pointStrideBytes = 12;
    const void* points = nullptr;
    std::uint32_t flags = 0;
};

struct TriangleMeshDesc
{
    std::uint32_t numVertices = 0;
    std::uint32_t numTriangles = 0;
    std::uint32_t pointStrideBytes = 12;
    std::uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr; // 16-bit indices with kMesh16BitIndices, else 32-bit
    std::uint32_t flags = 0;
    std::uint32_t materialIndexStride = 0;
    std::uint32_t heightFieldVerticalAxis = 0;
    float heightFieldVerticalExtent = 0.0f;
    float convexEdgeThreshold = 0.001f;
};

// True when the description was valid and the cooked data was stored.
bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream);
bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);

class CollisionMesh
{
public:
    bool IsConvex() const;
    int GetVertexCount() const;
    int GetTriangleCount() const; // 0 for a convex mesh
    Vec3 GetVertex(int index) const;
    // Vertex indices of a triangle.
    void GetTriangle(int index, std::uint32_t out[3]) const;
    // Shapes still using the mesh.
    int GetReferenceCount() const;

protected:
    CollisionMesh() = default;
    ~CollisionMesh() = default;
};

} // namespace platform::physics
