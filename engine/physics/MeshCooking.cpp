/*
 * Turns an engine mesh into cooked collision data, and cooked data into a kit mesh.
 * ExtractCollisionData gathers the vertices and one flat triangle list, CookMesh transforms the
 * vertices and writes the convex or triangle-mesh format to a stream, and CreateMeshFromStream has
 * the kit build its mesh from such a stream. CookAndCreateMesh runs the whole chain through a
 * temporary stream, while CookMeshToStream stops at the cooked bytes. The convex choice decides
 * the stream's format, so cooking and creation must be given the same value.
 */
#include "engine/physics/MeshCooking.h"

#include "engine/base/Log.h"
#include "engine/physics/MemoryStream.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/InstalledInterfaces.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Sdk.h"

#include <limits>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// A bit of transformFlags, tested with a mask: flags of 5 both transform the vertices and flip the
// normals.
constexpr int kMirroredTransform = 4;

void AppendStrip(const std::vector<std::uint32_t>& strip, std::vector<std::uint32_t>& triangles)
{
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap for strips of zero
    // or one index.
    for (std::size_t i = 0; i + 2 < strip.size(); ++i)
    {
        std::uint32_t a = strip[i], b = strip[i + 1];
        const std::uint32_t c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue; // strip joints
        // Winding alternates along a strip, so odd triangles swap their first two corners: 0 1 2 3
        // gives (0, 1, 2) and (2, 1, 3). Skipped joints still advance i, which keeps the parity
        // right after them.
        if (i % 2 == 1)
            std::swap(a, b);
        triangles.insert(triangles.end(), {a, b, c});
    }
}
} // namespace

bool ExtractCollisionData(ICollisionMesh& mesh, std::vector<Vector3f>& vertices, std::vector<std::uint32_t>& triangles)
{
    vertices.clear();
    triangles.clear();
    if (mesh.GetCollisionVertexCount() == 0)
        return false;
    if (!mesh.IsReadable())
    {
        ErrorStringObject("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                          mesh.GetCollisionMeshInstanceID());
        return false;
    }
    mesh.GetVertices(vertices);
    std::vector<std::uint32_t> indices;
    for (int subMesh = 0; subMesh < mesh.GetCollisionSubMeshCount(); ++subMesh)
    {
        mesh.GetSubMeshIndices(subMesh, indices);
        switch (mesh.GetSubMeshTopology(subMesh))
        {
        case kCollisionTopologyTriangles:
            // Drops an incomplete last triangle: of 8 indices, 6 are kept.
            triangles.insert(triangles.end(), indices.begin(), indices.end() - indices.size() % 3);
            break;
        case kCollisionTopologyTriangleStrip:
            AppendStrip(indices, triangles);
            break;
        default:
            ErrorString("Failed to extract collision data: non-triangle mesh.");
            vertices.clear();
            triangles.clear();
            return false;
        }
    }
    // Runs before CleanTriangles and the cooker, so both get only indices that lie inside the
    // vertex array. One bad index rejects the whole mesh and empties both outputs.
    for (std::uint32_t index : triangles)
    {
        if (index >= vertices.size())
        {
            ErrorStringObject("Failed to extract collision data: an index is out of the vertex range.",
                              mesh.GetCollisionMeshInstanceID());
            vertices.clear();
            triangles.clear();
            return false;
        }
    }
    mesh.CleanTriangles(triangles);
    return true;
}

bool CookMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags, Stream& stream)
{
    std::vector<Vector3f> vertices;
    std::vector<std::uint32_t> triangles;
    if (!ExtractCollisionData(mesh, vertices, triangles))
        return false;
    if (transformFlags != 0)
        for (Vector3f& vertex : vertices)
            vertex = transform.MultiplyPoint3(vertex);
    // A lone triangle is listed twice, so the kit gets two: 0 1 2 becomes 0 1 2 0 1 2.
    if (triangles.size() == 3)
        triangles.insert(triangles.end(), {triangles[0], triangles[1], triangles[2]});

    // The hull is computed from the points alone, so a mesh without triangles can still be cooked
    // as convex. The descriptor only points into the local vector, which has to outlive the
    // cooking call.
    if (convex)
    {
        ConvexMeshDesc desc;
        desc.numVertices = static_cast<std::uint32_t>(vertices.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = vertices.data();
        desc.flags = kConvexComputeHull;
        return CookConvexMesh(desc, stream);
    }
    if (triangles.empty())
        return false;
    TriangleMeshDesc desc;
    desc.numVertices = static_cast<std::uint32_t>(vertices.size());
    desc.numTriangles = static_cast<std::uint32_t>(triangles.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.points = vertices.data();
    // A mirroring transform turns the triangles inside out, which the flipped normals make up for.
    desc.flags = (transformFlags & kMirroredTransform) != 0 ? kMeshFlipNormals | kMesh16BitIndices : kMesh16BitIndices;
    desc.materialIndexStride = 255;
    desc.convexEdgeThreshold = 0.001f;
    // Sixteen-bit indices when they reach every vertex, else the full width.
    std::vector<std::uint16_t> shortIndices;
    // The limit is 65536 vertices, whose highest index, 65535, still fits. With 65537 the flag set
    // above is taken back and the 32-bit list is used as it stands.
    if (vertices.size() <= std::numeric_limits<std::uint16_t>::max() + std::size_t(1))
    {
        shortIndices.assign(triangles.begin(), triangles.end());
        desc.triangleStrideBytes = 3 * sizeof(std::uint16_t);
        desc.triangles = shortIndices.data();
    }
    else
    {
        desc.flags &= ~kMesh16BitIndices;
        desc.triangleStrideBytes = 3 * sizeof(std::uint32_t);
        desc.triangles = triangles.data();
    }
    return CookTriangleMesh(desc, stream);
}

CollisionMesh* CreateMeshFromStream(bool convex, Stream& stream)
{
    Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    return convex ? sdk->CreateConvexMesh(stream) : sdk->CreateTriangleMesh(stream);
}

CollisionMesh* CookAndCreateMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags)
{
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, transform, transformFlags, stream))
        return nullptr;
    return CreateMeshFromStream(convex, stream);
}

// The caller owns the returned stream. The identity matrix is only there to fill the parameter,
// since flags of 0 leave the vertices untransformed.
MemoryStream* CookMeshToStream(ICollisionMesh& mesh, bool convex)
{
    auto* stream = new MemoryStream(nullptr, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    CookMesh(mesh, convex, identity, 0, *stream);
    return stream;
}

} // namespace Orvex
