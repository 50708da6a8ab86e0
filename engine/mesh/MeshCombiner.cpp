#include "engine/mesh/MeshCombiner.h"

#include "engine/base/Log.h"
#include "engine/base/math/Color.h"
#include "engine/mesh/Mesh.h"

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
struct CombinedVertices
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;
    uint32_t channels = 0;
};

template <class T>
void AppendChannel(const Mesh& mesh, int channel, std::vector<T>& out, const T& fallback)
{
    const uint32_t count = mesh.GetVertexCount();
    const size_t first = out.size();
    out.resize(first + count, fallback);
    if ((mesh.GetAvailableChannels() & (1u << channel)) == 0)
        return;
    const StrideIterator it = mesh.GetVertexData().GetChannelIterator(channel);
    for (uint32_t v = 0; v < count; ++v)
        std::memcpy(&out[first + v], it.pointer + size_t(v) * it.stride, sizeof(T));
}

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-5f ? Vector3f(v.x / length, v.y / length, v.z / length) : Vector3f(0, 0, 0);
}

// Positions by the matrix, normals and tangent directions by its rotation part (renormalised).
void AppendMesh(const Mesh& mesh, const Matrix4x4f* matrix, CombinedVertices& out)
{
    const size_t first = out.positions.size();
    AppendChannel(mesh, kShaderChannelVertex, out.positions, Vector3f(0, 0, 0));
    AppendChannel(mesh, kShaderChannelNormal, out.normals, Vector3f(0, 0, 0));
    AppendChannel(mesh, kShaderChannelTangent, out.tangents, Vector4f(0, 0, 0, 0));
    AppendChannel(mesh, kShaderChannelTexCoord0, out.uv0, Vector2f(0, 0));
    AppendChannel(mesh, kShaderChannelTexCoord1, out.uv1, Vector2f(0, 0));
    AppendChannel(mesh, kShaderChannelColor, out.colors, ColorRGBA32(255, 255, 255, 255));
    out.channels |= mesh.GetAvailableChannels();
    if (matrix == nullptr)
        return;
    for (size_t v = first; v < out.positions.size(); ++v)
    {
        out.positions[v] = matrix->MultiplyPoint3(out.positions[v]);
        out.normals[v] = NormalizedOrZero(matrix->MultiplyVector3(out.normals[v]));
        const Vector3f t = NormalizedOrZero(
            matrix->MultiplyVector3(Vector3f(out.tangents[v].x, out.tangents[v].y, out.tangents[v].z)));
        out.tangents[v] = Vector4f(t.x, t.y, t.z, out.tangents[v].w);
    }
}

template <class T, class Setter>
void SetIfPresent(uint32_t channels, int channel, const std::vector<T>& values, Setter set)
{
    if ((channels & (1u << channel)) != 0)
        set(values.data(), static_cast<uint32_t>(values.size()));
}

// The checks that stop the whole call; false after logging.
bool SourcesUsable(const std::vector<CombineInstanceRecord>& records, const Mesh& target)
{
    if (!target.IsReadable())
    {
        ErrorStringFormat("Cannot combine into mesh that does not allow access: %s", target.GetName());
        return false;
    }
    for (const CombineInstanceRecord& record : records)
    {
        if (record.mesh == nullptr)
            continue;
        if (!record.mesh->IsReadable())
        {
            ErrorStringFormat("Cannot combine mesh that does not allow access: %s", record.mesh->GetName());
            return false;
        }
        if (record.mesh == &target)
        {
            ErrorStringFormat("Cannot combine into a mesh that is also in the CombineInstances input: %s",
                              target.GetName());
            return false;
        }
    }
    return true;
}
} // namespace

void CombineMeshes(const std::vector<CombineInstanceRecord>& records, Mesh& target, bool mergeSubMeshes,
                   bool useMatrices)
{
    if (!SourcesUsable(records, target))
        return;
    CombinedVertices vertices;
    std::vector<std::vector<uint32_t>> submeshes;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const CombineInstanceRecord& record = records[i];
        if (record.mesh == nullptr)
        {
            WarningStringFormat("Combine mesh instance %zu is null.", i);
            continue;
        }
        const Mesh& mesh = *record.mesh;
        if (record.subMeshIndex < 0 || static_cast<uint32_t>(record.subMeshIndex) >= mesh.GetSubMeshCount())
        {
            WarningStringFormat("Submesh index %d is invalid for mesh %s.", record.subMeshIndex, mesh.GetName());
            continue;
        }
        if (!mesh.HasVertexData())
            continue;
        std::vector<uint32_t> indices;
        mesh.GetTriangles(indices, static_cast<uint32_t>(record.subMeshIndex));
        const uint32_t base = static_cast<uint32_t>(vertices.positions.size());
        for (uint32_t& index : indices)
            index += base;
        AppendMesh(mesh, useMatrices ? &record.transform : nullptr, vertices);
        if (mergeSubMeshes && !submeshes.empty())
            submeshes.back().insert(submeshes.back().end(), indices.begin(), indices.end());
        else
            submeshes.push_back(std::move(indices));
    }

    target.Clear(false);
    target.SetVertices(vertices.positions.data(), static_cast<uint32_t>(vertices.positions.size()));
    const uint32_t channels = vertices.channels;
    SetIfPresent(channels, kShaderChannelNormal, vertices.normals,
                 [&](const Vector3f* v, uint32_t n) { target.SetNormals(v, n); });
    SetIfPresent(channels, kShaderChannelTangent, vertices.tangents,
                 [&](const Vector4f* v, uint32_t n) { target.SetTangents(v, n); });
    SetIfPresent(channels, kShaderChannelTexCoord0, vertices.uv0,
                 [&](const Vector2f* v, uint32_t n) { target.SetUV(0, v, n); });
    SetIfPresent(channels, kShaderChannelTexCoord1, vertices.uv1,
                 [&](const Vector2f* v, uint32_t n) { target.SetUV(1, v, n); });
    SetIfPresent(channels, kShaderChannelColor, vertices.colors,
                 [&](const ColorRGBA32* v, uint32_t n) { target.SetColors32(v, n); });
    target.SetSubMeshCount(static_cast<uint32_t>(submeshes.size()), false);
    for (size_t s = 0; s < submeshes.size(); ++s)
        target.SetIndicesFromInt32(submeshes[s].data(), static_cast<uint32_t>(submeshes[s].size()),
                                   static_cast<uint32_t>(s), kTopologyTriangles);
    target.RecalculateBoundsAndNotify();
}

} // namespace Orvex
