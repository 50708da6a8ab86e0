/*
 * Turns raw points and triangles into a checked binary stream, and builds shared collision meshes
 * back from such a stream. The two cooking functions validate and copy the caller's arrays, then
 * hand the result to StoreMesh. LoadMesh reads the same layout in the same order and checks it
 * again before it builds the Bullet data. A mesh is deleted once it has been released and its last
 * reference is gone, whichever comes last.
 */
#include "platform/physics/CollisionMesh.h"

#include "platform/physics/Stream.h"
#include "platform/physics/internal/KitImpl.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <cstring>

namespace platform::physics
{
namespace
{
// Cooked data: magic, version, kind, vertex count, index count, then the
// vertices (three floats each) and the indices (32-bit).
constexpr std::uint32_t kMagic = 0x4D43584Fu; // "OXCM"
// LoadMesh accepts this exact value only, so a change of the layout needs a new number to keep old
// streams from being misread.
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kKindTriangles = 0;
constexpr std::uint32_t kKindConvex = 1;
// Guards a stream's counts against nonsense before anything is allocated.
constexpr std::uint32_t kMaxCount = 1u << 26;

// Copies the bytes instead of casting the pointer, so points need no float alignment. The caller
// must have checked that the stride covers 12 bytes and that the index is in range.
Vec3 PointAt(const void* points, std::uint32_t stride, std::uint32_t index)
{
    float xyz[3];
    std::memcpy(xyz, static_cast<const std::uint8_t*>(points) + std::size_t(index) * stride, sizeof(xyz));
    return {xyz[0], xyz[1], xyz[2]};
}

bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The order of the writes is the format: LoadMesh reads the fields back one by one, so both must
// change together.
void StoreMesh(Stream& stream, std::uint32_t kind, const std::vector<Vec3>& vertices,
               const std::vector<std::uint32_t>& indices)
{
    stream.StoreDword(kMagic).StoreDword(kVersion).StoreDword(kind);
    stream.StoreDword(static_cast<std::uint32_t>(vertices.size()));
    stream.StoreDword(static_cast<std::uint32_t>(indices.size()));
    for (const Vec3& v : vertices)
        stream.StoreFloat(v.x).StoreFloat(v.y).StoreFloat(v.z);
    for (std::uint32_t index : indices)
        stream.StoreDword(index);
}

// Returns null for a stream of the other kind or with bad contents. No mesh is allocated until all
// checks have passed, so the early returns have nothing to free.
CollisionMeshImpl* LoadMesh(Stream& stream, std::uint32_t wantedKind)
{
    if (stream.ReadDword() != kMagic || stream.ReadDword() != kVersion || stream.ReadDword() != wantedKind)
        return nullptr;
    const std::uint32_t vertexCount = stream.ReadDword();
    const std::uint32_t indexCount = stream.ReadDword();
    if (vertexCount == 0 || vertexCount > kMaxCount || indexCount > kMaxCount || indexCount % 3 != 0)
        return nullptr;
    // A triangle mesh must have indices and a convex mesh must have none.
    if (wantedKind == kKindTriangles ? indexCount == 0 : indexCount != 0)
        return nullptr;
    std::vector<float> raw(std::size_t(vertexCount) * 3);
    stream.ReadBuffer(raw.data(), raw.size() * sizeof(float));
    std::vector<std::uint32_t> indices(indexCount);
    if (indexCount != 0)
        stream.ReadBuffer(indices.data(), indices.size() * sizeof(std::uint32_t));
    // Bullet follows these indices without a range check when it builds the tree, so a bad one
    // must be caught here.
    for (std::uint32_t index : indices)
        if (index >= vertexCount)
            return nullptr;
    for (float f : raw)
        if (!std::isfinite(f))
            return nullptr;

    auto* mesh = new CollisionMeshImpl();
    mesh->convex = wantedKind == kKindConvex;
    mesh->vertices.assign(raw.begin(), raw.end());
    mesh->indices.assign(indices.begin(), indices.end());
    if (!mesh->convex)
    {
        // The array keeps pointers into the mesh's own vectors and copies nothing. The vectors
        // must therefore be filled before this and not resized while the shape exists.
        mesh->triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indexCount / 3), mesh->indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(vertexCount), mesh->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        mesh->bvh = std::make_unique<btBvhTriangleMeshShape>(mesh->triangles.get(), true, true);
    }
    return mesh;
}

// With shapes still using the mesh this only marks it, and the last RemoveReference deletes it.
// With two references left, the count goes from 2 to 1 to 0 and the mesh goes at 0.
void ReleaseMesh(CollisionMesh& mesh)
{
    auto& impl = static_cast<CollisionMeshImpl&>(mesh);
    impl.released = true;
    if (impl.references == 0)
        delete &impl;
}
} // namespace

void CollisionMeshImpl::RemoveReference()
{
    // The mesh may be gone after this line, so no member can be touched here afterwards. Without a
    // release, a count of 0 leaves it alive for new shapes.
    if (--references == 0 && released)
        delete this;
}

// Writes to the stream only at the very end, so a rejected description leaves nothing half
// written. Fewer than four points cannot enclose a volume.
bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream)
{
    if (desc.points == nullptr || desc.numVertices < 4 || desc.numVertices > kMaxCount || desc.pointStrideBytes < 12)
        return false;
    std::vector<float> cloud;
    cloud.reserve(std::size_t(desc.numVertices) * 3);
    for (std::uint32_t i = 0; i < desc.numVertices; ++i)
    {
        const Vec3 p = PointAt(desc.points, desc.pointStrideBytes, i);
        if (!Finite(p))
            return false;
        cloud.insert(cloud.end(), {p.x, p.y, p.z});
    }
    std::vector<Vec3> hull;
    if ((desc.flags & kConvexComputeHull) != 0)
    {
        btConvexHullComputer computer;
        // The two zeros are the shrink settings: the hull keeps its full size and is not pulled
        // inward by a margin.
        computer.compute(cloud.data(), 3 * sizeof(float), static_cast<int>(desc.numVertices), 0, 0);
        // The smallest solid, a tetrahedron, has four vertices and four faces.
        if (computer.vertices.size() < 4 || computer.faces.size() < 4)
            return false; // flat or degenerate: no volume to collide with
        for (int i = 0; i < computer.vertices.size(); ++i)
            hull.push_back(FromBt(computer.vertices[i]));
    }
    else
    {
        // Without the flag the points are stored as given, including duplicates and points inside
        // the hull.
        for (std::uint32_t i = 0; i < desc.numVertices; ++i)
            hull.push_back({cloud[i * 3], cloud[i * 3 + 1], cloud[i * 3 + 2]});
    }
    StoreMesh(stream, kKindConvex, hull, {});
    return true;
}

bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream)
{
    const bool shortIndices = (desc.flags & kMesh16BitIndices) != 0;
    const std::uint32_t indexSize = shortIndices ? 2 : 4;
    // Dividing the limit by 3 keeps the index count within what LoadMesh accepts: at most 22369621
    // triangles, or 67108863 indices. A triangle needs a stride of at least 6 bytes with 16-bit
    // indices and 12 with 32-bit ones.
    if (desc.points == nullptr || desc.triangles == nullptr || desc.numVertices == 0 || desc.numTriangles == 0 ||
        desc.numVertices > kMaxCount || desc.numTriangles > kMaxCount / 3 || desc.pointStrideBytes < 12 ||
        desc.triangleStrideBytes < 3 * indexSize)
        return false;
    std::vector<Vec3> vertices(desc.numVertices);
    for (std::uint32_t i = 0; i < desc.numVertices; ++i)
    {
        vertices[i] = PointAt(desc.points, desc.pointStrideBytes, i);
        if (!Finite(vertices[i]))
            return false;
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t(desc.numTriangles) * 3);
    const auto* base = static_cast<const std::uint8_t*>(desc.triangles);
    for (std::uint32_t t = 0; t < desc.numTriangles; ++t)
    {
        std::uint32_t corner[3];
        for (int c = 0; c < 3; ++c)
        {
            // With 16-bit indices and a stride of 6, corner 1 of triangle 2 lies at byte 2 * 6 + 1
            // * 2 = 14.
            const std::uint8_t* at = base + std::size_t(t) * desc.triangleStrideBytes + c * indexSize;
            if (shortIndices)
            {
                std::uint16_t value;
                std::memcpy(&value, at, 2);
                corner[c] = value;
            }
            else
            {
                std::memcpy(&corner[c], at, 4);
            }
            if (corner[c] >= desc.numVertices)
                return false;
        }
        // Swapping two corners turns 0, 1, 2 into 0, 2, 1, which reverses the winding and so the
        // normal.
        if ((desc.flags & kMeshFlipNormals) != 0)
            std::swap(corner[1], corner[2]);
        indices.insert(indices.end(), corner, corner + 3);
    }
    StoreMesh(stream, kKindTriangles, vertices, indices);
    return true;
}

bool CollisionMesh::IsConvex() const
{
    return static_cast<const CollisionMeshImpl&>(*this).convex;
}

int CollisionMesh::GetVertexCount() const
{
    // Vertices are stored flat, three scalars each.
    return static_cast<int>(static_cast<const CollisionMeshImpl&>(*this).vertices.size() / 3);
}

int CollisionMesh::GetTriangleCount() const
{
    return static_cast<int>(static_cast<const CollisionMeshImpl&>(*this).indices.size() / 3);
}

Vec3 CollisionMesh::GetVertex(int index) const
{
    const auto& self = static_cast<const CollisionMeshImpl&>(*this);
    // An index out of range gives a default Vec3 and not an error.
    if (index < 0 || index >= GetVertexCount())
        return {};
    const btScalar* v = &self.vertices[std::size_t(index) * 3];
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

void CollisionMesh::GetTriangle(int index, std::uint32_t out[3]) const
{
    const auto& self = static_cast<const CollisionMeshImpl&>(*this);
    // An index out of range gives three zeros, which look like a real triangle at vertex 0;
    // callers should compare with GetTriangleCount first.
    for (int c = 0; c < 3; ++c)
        out[c] = index >= 0 && index < GetTriangleCount() ? static_cast<std::uint32_t>(self.indices[index * 3 + c]) : 0;
}

int CollisionMesh::GetReferenceCount() const
{
    return static_cast<const CollisionMeshImpl&>(*this).references;
}

CollisionMesh* Sdk::CreateTriangleMesh(Stream& stream)
{
    return LoadMesh(stream, kKindTriangles);
}

CollisionMesh* Sdk::CreateConvexMesh(Stream& stream)
{
    return LoadMesh(stream, kKindConvex);
}

void Sdk::ReleaseTriangleMesh(CollisionMesh& mesh)
{
    ReleaseMesh(mesh);
}

void Sdk::ReleaseConvexMesh(CollisionMesh& mesh)
{
    ReleaseMesh(mesh);
}

} // namespace platform::physics
