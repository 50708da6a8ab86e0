// What a mesh hands physics to cook collision meshes from (ICollisionMesh).
#include "engine/mesh/Mesh.h"

namespace Orvex
{
void Mesh::GetVertices(std::vector<Vector3f>& out) const
{
    out.clear();
    const StrideIterator positions = m_VertexData.GetChannelIterator(kShaderChannelVertex);
    // Positions are stored as floats in every layout; a freed block has none.
    if (positions.pointer == nullptr || m_VertexData.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
        return;
    out.resize(GetVertexCount());
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        out[i] = positions.At<Vector3f>(i);
}

void Mesh::GetSubMeshIndices(int subMesh, std::vector<std::uint32_t>& out) const
{
    out.clear();
    const uint16_t* indices = GetSubMeshIndexPointer(static_cast<uint32_t>(subMesh));
    if (indices == nullptr)
        return;
    const SubMesh& sub = m_SubMeshes[subMesh];
    // A range that runs past the buffer (damaged data) gives what the buffer holds.
    const std::size_t available = (m_IndexBuffer.size() - sub.firstByte) / 2;
    out.assign(indices, indices + std::min<std::size_t>(sub.indexCount, available));
}

void Mesh::CleanTriangles(std::vector<std::uint32_t>& indices) const
{
    // Triangles with a repeated corner have no area: they only trouble the cooker.
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a == b || b == c || a == c)
            continue;
        indices[kept++] = a;
        indices[kept++] = b;
        indices[kept++] = c;
    }
    indices.resize(kept);
}

platform::physics::CollisionMesh* Mesh::GetSharedCollisionMesh(bool convex)
{
    return m_CollisionCache.Get(*this, convex);
}

} // namespace Orvex
