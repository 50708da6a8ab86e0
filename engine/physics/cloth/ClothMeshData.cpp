// The cloth's mesh conversion and the bookkeeping of vertices the kit adds.

#include "engine/physics/cloth/Cloth.h"

#include "engine/base/Log.h"
#include "engine/base/math/geometry/VertexWelding.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCooking.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
template <class T>
bool ReadChannel(const Mesh& mesh, int channel, std::vector<T>& out)
{
    const StrideIterator it = mesh.GetVertexData().GetChannelIterator(channel);
    // Needs both a data pointer and the channel's bit in the mesh's mask; on false, out is left
    // untouched. T must match the stored format, since its bytes are copied as they stand.
    if (it.pointer == nullptr || (mesh.GetAvailableChannels() & (1u << channel)) == 0)
        return false;
    out.resize(mesh.GetVertexCount());
    // Channels may be interleaved, so each vertex is found by the stride and not by sizeof(T).
    for (std::uint32_t v = 0; v < mesh.GetVertexCount(); ++v)
        std::memcpy(&out[v], it.pointer + std::size_t(v) * it.stride, sizeof(T));
    return true;
}

// The mesh's channel values resized for the cloth: size entries, the first count of them from the mesh.
template <class T>
void FillAttribute(const std::vector<T>& source, std::size_t size, std::size_t count, std::vector<T>& out)
{
    // With size 10, count 6 and six source values, the first six come from the mesh and the last
    // four are default values, held for vertices added later.
    out.assign(size, T());
    std::copy_n(source.begin(), std::min({count, size, source.size()}), out.begin());
}

template <class T>
void CopyParents(std::vector<T>& values, std::uint32_t base, std::uint32_t added,
                 const std::vector<std::uint16_t>& parents, std::uint32_t simulationCount)
{
    // Empty means the mesh had no such channel, so there is nothing to extend.
    if (values.empty())
        return;
    for (std::uint32_t k = 0; k < added; ++k)
    {
        // The two sides are numbered differently: parents by simulation vertex, targets from base
        // on. With base 6, simulationCount 4 and added 2, parents[4] and parents[5] supply
        // values[6] and values[7].
        const std::uint32_t target = base + k;
        const std::uint32_t parent = parents[simulationCount + k];
        if (target < values.size() && parent < values.size())
            values[target] = values[parent];
    }
}
} // namespace

int Cloth::FillClothMeshData(bool toWorld, bool forceWeldMap, int multiplier)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return 0;
    std::vector<Vector3f> vertices;
    std::vector<std::uint32_t> triangles;
    // Indices are 16 bits wide, so larger meshes are refused before any member is changed.
    if (!ExtractCollisionData(*mesh, vertices, triangles) || vertices.size() > 0xFFFF)
        return 0;
    const std::uint32_t meshVertexCount = static_cast<std::uint32_t>(vertices.size());
    std::vector<std::uint16_t> indices(triangles.begin(), triangles.end());
    // Starts as the identity map, which stays if welding merges nothing. An entry of 1 at place 3
    // means that mesh vertex 3 follows simulation vertex 1.
    m_WeldMap.resize(meshVertexCount);
    for (std::uint32_t i = 0; i < meshVertexCount; ++i)
        m_WeldMap[i] = static_cast<std::uint16_t>(i);
    std::vector<std::uint16_t> remap;
    if (WeldVertices(vertices, indices, remap))
        m_WeldMap = remap;
    // Both counts are taken after welding, so V can be smaller than meshVertexCount.
    const std::uint32_t V = static_cast<std::uint32_t>(vertices.size());
    const std::uint32_t I = static_cast<std::uint32_t>(indices.size());

    std::vector<Vector2f> uv0, uv1;
    std::vector<std::uint32_t> colors;
    std::vector<Vector3f> normals;
    std::vector<Vector4f> tangents;
    const bool hasUV0 = ReadChannel(*mesh, kShaderChannelTexCoord0, uv0);
    const bool hasUV1 = ReadChannel(*mesh, kShaderChannelTexCoord1, uv1);
    const bool hasColors = ReadChannel(*mesh, kShaderChannelColor, colors);
    const bool hasNormals = ReadChannel(*mesh, kShaderChannelNormal, normals);
    const bool hasTangents = ReadChannel(*mesh, kShaderChannelTangent, tangents);

    // Duplicates that differ from their first occurrence only in position numbering are drawn from the simulation.
    if (!forceWeldMap)
    {
        // A merged vertex is a seam if its texture coordinates or colour differ from those of the
        // vertex it follows; normals and tangents are not compared. Without seams the map is
        // cleared, which makes the simulation buffers serve for drawing as well.
        bool seams = false;
        for (std::uint32_t i = V; i < m_WeldMap.size() && !seams; ++i)
        {
            const std::uint32_t j = m_WeldMap[i];
            seams = (hasUV0 && !(uv0[i].x == uv0[j].x && uv0[i].y == uv0[j].y)) ||
                    (hasUV1 && !(uv1[i].x == uv1[j].x && uv1[i].y == uv1[j].y)) ||
                    (hasColors && colors[i] != colors[j]);
        }
        if (!seams)
            m_WeldMap.clear();
    }

    // A multiplier below 1 counts as 1. With V = 100 and a multiplier of 2 the buffers hold 200
    // vertices, of which 100 are in use; a larger kit count from before raises the capacity
    // further.
    const std::uint32_t m = static_cast<std::uint32_t>(std::max(1, multiplier));
    const std::uint32_t vertexCapacity = std::max({V, m_KitVertexCount, V * m});
    m_Positions = vertices;
    m_Positions.resize(vertexCapacity);
    m_Normals.assign(vertexCapacity, Vector3f());
    const std::uint32_t indexCapacity = std::max(I, I * m);
    m_Indices = indices;
    m_Indices.resize(indexCapacity, 0);
    // Parents matter just when there is room for added vertices. The empty vector also tells
    // FillClothDesc to leave them out and UpdateMeshAfterSimulation to add none.
    if (m < 2)
        m_ParentIndices.clear();
    else
        m_ParentIndices.assign(vertexCapacity, 0);
    m_SimulationVertexCount = V;
    m_SimulationIndexCount = I;

    const bool renderCopies = !m_WeldMap.empty() && !forceWeldMap;
    // Render copies need one entry per mesh vertex plus the room for added ones: V = 4, six mesh
    // vertices and a multiplier of 2 give 4 + 6 = 10.
    const std::uint32_t attributeSize = renderCopies ? V * (m - 1) + meshVertexCount : vertexCapacity;
    if (renderCopies)
    {
        m_RenderIndices.assign(triangles.begin(), triangles.end());
        // The count is taken before the resize, so it covers the mesh's own indices and not the
        // zeros that reserve space behind them.
        m_RenderIndexCount = static_cast<std::uint32_t>(m_RenderIndices.size());
        m_RenderIndices.resize(m_RenderIndexCount + I * (m - 1), 0);
        m_RenderPositions.assign(attributeSize, Vector3f());
        m_RenderNormals.assign(attributeSize, Vector3f());
        m_RenderVertexCount = meshVertexCount;
        // The getters for positions, normals and indices read through these pointers, so they must
        // switch together with the buffers.
        m_CurrentPositions = &m_RenderPositions;
        m_CurrentNormals = &m_RenderNormals;
        m_CurrentIndices = &m_RenderIndices;
    }
    else
    {
        m_RenderIndices.clear();
        m_RenderPositions.clear();
        m_RenderNormals.clear();
        m_CurrentPositions = &m_Positions;
        m_CurrentNormals = &m_Normals;
        m_CurrentIndices = &m_Indices;
        m_RenderVertexCount = V;
        m_RenderIndexCount = I;
    }

    // Without normals the buffer keeps its zero vectors and the conversion still succeeds. With a
    // weld map several mesh vertices can write the same slot, and the last one stays.
    if (!hasNormals)
        ReportLogEntry("Cloth simulation requires normals!", 0, "", 0, kLogModeWarning);
    else if (!m_WeldMap.empty())
        for (std::uint32_t i = 0; i < m_WeldMap.size(); ++i)
            m_Normals[m_WeldMap[i]] = normals[i];
    else
        std::copy_n(normals.begin(), std::min<std::size_t>(V, normals.size()), m_Normals.begin());

    if (!forceWeldMap)
    {
        const std::size_t count = m_RenderVertexCount;
        auto fill = [&](bool has, const auto& source, auto& out)
        {
            // A channel the mesh lacks must be cleared, or values from an earlier mesh would
            // remain.
            if (has)
                FillAttribute(source, attributeSize, count, out);
            else
                out.clear();
        };
        fill(hasUV0, uv0, m_UV0);
        fill(hasUV1, uv1, m_UV1);
        fill(hasColors, colors, m_Colors);
        fill(hasTangents, tangents, m_Tangents);
    }

    if (toWorld)
    {
        // Points take the full matrix, while directions use the one without scale so that the
        // object's scale does not change their length.
        Transform& transform = *QueryTransform();
        const Matrix4x4f& world = transform.GetLocalToWorldMatrix();
        const Matrix4x4f rotation = transform.GetLocalToWorldMatrixNoScale();
        for (std::uint32_t i = 0; i < V; ++i)
            m_Positions[i] = world.MultiplyPoint3(m_Positions[i]);
        if (hasNormals)
            for (std::uint32_t i = 0; i < V; ++i)
                m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
        if (hasTangents)
            for (std::uint32_t i = 0; i < V && i < m_Tangents.size(); ++i)
            {
                Vector4f& t = m_Tangents[i];
                Vector3f v = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
                // Tangents are brought back to unit length; one of 1e-5 or shorter becomes zero,
                // which avoids dividing by almost nothing. The w component is kept as it was.
                v = length > 1e-5f ? v * (1.0f / length) : Vector3f();
                t = Vector4f(v.x, v.y, v.z, t.w);
            }
        // Until the kit writes its own count, this equals the simulation count, so an update finds
        // no added vertices.
        m_KitVertexCount = V;
    }
    return 1;
}

void Cloth::UpdateMeshAfterSimulation()
{
    const std::uint32_t V = m_SimulationVertexCount;
    const std::uint32_t K = m_KitVertexCount;
    // A larger kit count means the kit has added vertices behind the first V. Their attributes can
    // be filled in just when the parent buffer reaches that far.
    if (K > V && m_ParentIndices.size() >= K)
    {
        const std::uint32_t added = K - V;
        // Added vertices go behind those already drawn. With V = 4, K = 6 and a map of six
        // entries, base is 6, the map gains 4 and 5, and the render count grows by 2.
        const std::uint32_t base = m_WeldMap.empty() ? V : static_cast<std::uint32_t>(m_WeldMap.size());
        if (!m_WeldMap.empty())
            for (std::uint32_t k = 0; k < added; ++k)
                m_WeldMap.push_back(static_cast<std::uint16_t>(V + k));
        CopyParents(m_UV0, base, added, m_ParentIndices, V);
        CopyParents(m_UV1, base, added, m_ParentIndices, V);
        CopyParents(m_Colors, base, added, m_ParentIndices, V);
        CopyParents(m_Tangents, base, added, m_ParentIndices, V);
        // Moved up after the copies, which still need the old V, so the next update does not add
        // the same vertices again.
        m_SimulationVertexCount = K;
        m_RenderVertexCount += added;
    }
    if (!m_WeldMap.empty() && !m_RenderPositions.empty())
    {
        // Runs after the map was extended, so the added vertices receive positions and normals in
        // the same update.
        for (std::size_t i = 0; i < m_WeldMap.size() && i < m_RenderPositions.size(); ++i)
        {
            m_RenderPositions[i] = m_Positions[m_WeldMap[i]];
            m_RenderNormals[i] = m_Normals[m_WeldMap[i]];
        }
        if (m_KitIndexCount > m_SimulationIndexCount)
        {
            const std::uint32_t grow = m_KitIndexCount - m_SimulationIndexCount;
            for (std::uint32_t i = 0; i < grow && m_RenderIndexCount + i < m_RenderIndices.size(); ++i)
                m_RenderIndices[m_RenderIndexCount + i] = m_Indices[m_SimulationIndexCount + i];
            m_RenderIndexCount += grow;
            m_SimulationIndexCount = m_KitIndexCount;
        }
    }
    else if (m_WeldMap.empty() && m_KitIndexCount > m_SimulationIndexCount)
    {
        // Here the current pointers already lead to the buffers the kit writes, so moving the two
        // counts is enough.
        m_SimulationIndexCount = m_KitIndexCount;
        m_RenderIndexCount = m_KitIndexCount;
    }
}

} // namespace Orvex
