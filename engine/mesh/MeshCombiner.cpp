/*
 * Joins the vertices and triangles of several mesh records into one target mesh. CombineMeshes
 * checks the records and the vertex total before touching the target, then runs the vertex step,
 * which clears and refills it, and the index step, which rebuilds its submeshes. The vertex step
 * gathers its data in CombinedVertices, whose channel arrays run parallel, one entry per vertex.
 * The index step goes through the records again and counts up a running vertex offset, so both
 * steps have to take the records in the same order.
 */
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
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> bindposes;
    std::vector<uint32_t> boneHashes;
};

bool HasChannel(const Mesh& mesh, int channel)
{
    return (mesh.GetAvailableChannels() & (1u << channel)) != 0;
}

// The total, the channel scan and the append all go by this test, so the vertex count checked
// against the limit is the count appended.
bool UsableForVertices(const CombineInstanceRecord& record)
{
    return record.mesh != nullptr && record.mesh->HasVertexData() && record.subMeshIndex >= 0 &&
           static_cast<uint32_t>(record.subMeshIndex) < record.mesh->GetSubMeshCount();
}

bool DefaultTiling(const Vector4f& tiling)
{
    return tiling.x == 1 && tiling.y == 1 && tiling.z == 0 && tiling.w == 0;
}

// The channels the combined mesh carries: those of any used mesh.
struct PresentChannels
{
    bool normals = false, tangents = false, uv0 = false, uv1 = false, colors = false, skin = false;
};

// Adds exactly one entry per vertex of the mesh, from the channel or from the fallback, which
// keeps the arrays parallel. The bytes are copied without conversion, so T has to match the format
// the channel is stored in.
template <class T>
void AppendChannel(const Mesh& mesh, int channel, std::vector<T>& out, const T& fallback)
{
    const uint32_t count = mesh.GetVertexCount();
    const size_t first = out.size();
    if (!HasChannel(mesh, channel))
    {
        out.resize(first + count, fallback);
        return;
    }
    out.resize(first + count);
    const StrideIterator it = mesh.GetVertexData().GetChannelIterator(channel);
    T* target = out.data() + first;
    if (it.stride == sizeof(T))
    {
        std::memcpy(target, it.pointer, size_t(count) * sizeof(T));
        return;
    }
    for (uint32_t v = 0; v < count; ++v)
        std::memcpy(target + v, it.pointer + size_t(v) * it.stride, sizeof(T));
}

// A vector of length 1e-5 or less comes back unchanged, so a zero normal stays zero instead of
// being divided by zero.
Vector3f Normalized(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-5f ? Vector3f(v.x / length, v.y / length, v.z / length) : v;
}

Vector3f Column(const Matrix4x4f& m, int c)
{
    return Vector3f(m.Get(0, c), m.Get(1, c), m.Get(2, c));
}

// The triple product of the three columns; translation plays no part. It is negative when the
// matrix mirrors: a scale of (-1, 1, 1) gives -1.
float Determinant3x3(const Matrix4x4f& m)
{
    const Vector3f c = Cross(Column(m, 1), Column(m, 2));
    const Vector3f a = Column(m, 0);
    return a.x * c.x + a.y * c.y + a.z * c.z;
}

// Directions go through the inverse-transpose of the 3x3 part (its columns
// are the cofactors over the determinant), so non-uniform scale keeps
// normals perpendicular; the results are renormalised.
struct NormalMatrix
{
    Vector3f columns[3];

    explicit NormalMatrix(const Matrix4x4f& m)
    {
        const Vector3f a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
        const float det = Determinant3x3(m);
        // A flattening matrix has a determinant near zero, and dividing by it would blow the
        // columns up, so the bare cofactors serve there. With a scale of (2, 1, 1) the determinant
        // is 2 and the columns become (0.5, 0, 0), (0, 1, 0) and (0, 0, 1), so the normal (0.6,
        // 0.8, 0) turns into (0.3, 0.8, 0) before it is renormalised.
        const float scale = std::fabs(det) > 1e-12f ? 1.0f / det : 1.0f;
        columns[0] = Cross(b, c) * scale;
        columns[1] = Cross(c, a) * scale;
        columns[2] = Cross(a, b) * scale;
    }

    // The inverse-transpose times v: row i of the inverse is columns[i].
    Vector3f Apply(const Vector3f& v) const
    {
        return Normalized(Vector3f(columns[0].x * v.x + columns[1].x * v.y + columns[2].x * v.z,
                                   columns[0].y * v.x + columns[1].y * v.y + columns[2].y * v.z,
                                   columns[0].z * v.x + columns[1].z * v.y + columns[2].z * v.z));
    }
};

// Only the channels the result carries are filled: the others are never set.
void AppendMesh(const CombineInstanceRecord& record, bool useMatrices, const PresentChannels& present,
                CombinedVertices& out)
{
    const Mesh& mesh = *record.mesh;
    // The whole vertex block goes in, whichever submesh is taken: a mesh listed for two of its
    // submeshes is appended twice, each time with that record's matrix and tiling. This is where
    // the record begins in each per-vertex array.
    const size_t first = out.positions.size();
    const uint32_t count = mesh.GetVertexCount();
    AppendChannel(mesh, kShaderChannelVertex, out.positions, Vector3f(0, 0, 0));
    if (present.normals)
        AppendChannel(mesh, kShaderChannelNormal, out.normals, Vector3f(0, 1, 0));
    if (present.tangents)
        AppendChannel(mesh, kShaderChannelTangent, out.tangents, Vector4f(1, 0, 0, 1));
    if (present.uv0)
        AppendChannel(mesh, kShaderChannelTexCoord0, out.uv0, Vector2f(0, 0));
    if (present.uv1)
    {
        // The second set falls back to the first: the tiling then maps it into the lightmap.
        AppendChannel(mesh,
                      HasChannel(mesh, kShaderChannelTexCoord1) ? kShaderChannelTexCoord1 : kShaderChannelTexCoord0,
                      out.uv1, Vector2f(0, 0));
        const Vector4f& tiling = record.lightmapTilingOffset;
        // Scale in x and y, offset in z and w: with (0.5, 0.5, 0.25, 0) the coordinate (1, 1)
        // lands at (0.75, 0.5).
        if (!DefaultTiling(tiling))
            for (size_t v = first; v < out.uv1.size(); ++v)
                out.uv1[v] = Vector2f(out.uv1[v].x * tiling.x + tiling.z, out.uv1[v].y * tiling.y + tiling.w);
    }
    if (present.colors)
        AppendChannel(mesh, kShaderChannelColor, out.colors, ColorRGBA32(255, 255, 255, 255));
    if (useMatrices)
    {
        const Matrix4x4f& matrix = record.transform;
        for (size_t v = first; v < first + count; ++v)
            out.positions[v] = matrix.MultiplyPoint3(out.positions[v]);
        // Fallback normals and tangents stay as they were filled in; only directions read from the
        // mesh are turned.
        const bool normals = present.normals && HasChannel(mesh, kShaderChannelNormal);
        const bool tangents = present.tangents && HasChannel(mesh, kShaderChannelTangent);
        if (normals || tangents)
        {
            const NormalMatrix normalMatrix(matrix);
            if (normals)
                for (size_t v = first; v < first + count; ++v)
                    out.normals[v] = normalMatrix.Apply(out.normals[v]);
            if (tangents)
                for (size_t v = first; v < first + count; ++v)
                {
                    const Vector4f& tangent = out.tangents[v];
                    const Vector3f t = normalMatrix.Apply(Vector3f(tangent.x, tangent.y, tangent.z));
                    out.tangents[v] = Vector4f(t.x, t.y, t.z, tangent.w);
                }
        }
    }
    if (!present.skin)
        return;

    // Skin: bone indices move past the bind poses of the meshes before this one.
    const int32_t bindBase = static_cast<int32_t>(out.bindposes.size());
    const std::vector<BoneInfluence>& skin = mesh.GetSkin();
    for (uint32_t v = 0; v < count; ++v)
    {
        // A vertex without skin data still gets an entry, its indices unshifted, so that the skin
        // array keeps one entry per vertex.
        BoneInfluence influence{};
        if (v < skin.size())
        {
            influence = skin[v];
            for (int32_t& bone : influence.boneIndex)
                bone += bindBase;
        }
        out.skin.push_back(influence);
    }
    const std::vector<Matrix4x4f>& bindposes = mesh.GetBindposes();
    const std::vector<uint32_t>& hashes = mesh.GetBoneNameHashes();
    out.bindposes.insert(out.bindposes.end(), bindposes.begin(), bindposes.end());
    // Hashes stay one per bind pose. A mesh whose hash count does not match adds zeros; otherwise
    // the hashes of later meshes would sit beside the wrong bones.
    if (hashes.size() == bindposes.size())
        out.boneHashes.insert(out.boneHashes.end(), hashes.begin(), hashes.end());
    else
        out.boneHashes.resize(out.boneHashes.size() + bindposes.size(), 0u);
}

template <class T, class Setter>
void SetIf(bool present, const std::vector<T>& values, Setter set)
{
    if (present)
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
    for (size_t i = 0; i < records.size(); ++i)
    {
        // A null mesh or a bad submesh index only brings a warning, and the later steps pass the
        // record over. A mesh with a bad index still has to be readable and differ from the
        // target.
        const CombineInstanceRecord& record = records[i];
        if (record.mesh == nullptr)
        {
            WarningStringFormat("Combine mesh instance %zu is null.", i);
            continue;
        }
        if (record.subMeshIndex < 0 || static_cast<uint32_t>(record.subMeshIndex) >= record.mesh->GetSubMeshCount())
            WarningStringFormat("Submesh index %d is invalid for mesh %s.", record.subMeshIndex,
                                record.mesh->GetName());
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

uint64_t TotalVertices(const std::vector<CombineInstanceRecord>& records)
{
    // 64 bits wide, so that the sum does not wrap before it is compared with the limit. Three
    // records of one 30000-vertex mesh count as 90000 and are refused.
    uint64_t total = 0;
    for (const CombineInstanceRecord& record : records)
        if (UsableForVertices(record))
            total += record.mesh->GetVertexCount();
    return total;
}

bool WithinIndexRange(uint64_t total, const char* targetName)
{
    if (total <= kMaxCombinedVertices)
        return true;
    ErrorStringFormat("Cannot combine %llu vertices into mesh %s: a mesh holds at most %u vertices",
                      static_cast<unsigned long long>(total), targetName, kMaxCombinedVertices);
    return false;
}

// Appends the record's triangles moved to their place in the combined mesh;
// false (nothing appended) when an index would not fit 16 bits.
bool AppendIndices(const CombineInstanceRecord& record, bool useInstanceOffset, uint32_t& runningOffset,
                   std::vector<uint32_t>& out)
{
    if (record.mesh == nullptr || record.subMeshIndex < 0 ||
        static_cast<uint32_t>(record.subMeshIndex) >= record.mesh->GetSubMeshCount())
        return true;
    const uint32_t base = useInstanceOffset ? static_cast<uint32_t>(record.vertexOffset) : runningOffset;
    // Moved on before the range check, so that a record refused below still takes up its vertices
    // and the records after it keep the right base.
    runningOffset += record.mesh->GetVertexCount();
    std::vector<uint32_t> indices;
    record.mesh->GetTriangles(indices, static_cast<uint32_t>(record.subMeshIndex));
    for (const uint32_t index : indices)
        if (uint64_t(base) + index > 0xFFFF)
        {
            ErrorStringFormat("Cannot combine submesh %d of mesh %s at vertex %u: its indices pass 65535",
                              record.subMeshIndex, record.mesh->GetName(), base);
            return false;
        }
    out.reserve(out.size() + indices.size());
    // Walking the list backwards flips the winding of each triangle along with their order: 0 1 2
    // 3 4 5 becomes 5 4 3 2 1 0.
    if (Determinant3x3(record.transform) >= 0)
        for (const uint32_t index : indices)
            out.push_back(base + index);
    else
        for (auto it = indices.rbegin(); it != indices.rend(); ++it)
            out.push_back(base + *it);
    return true;
}
} // namespace

bool CombineMeshVertices(const std::vector<CombineInstanceRecord>& records, const std::string& name, Mesh& target,
                         bool useMatrices)
{
    const uint64_t total = TotalVertices(records);
    if (!WithinIndexRange(total, name.c_str()))
        return false;
    // The channels are settled before any vertex is copied: a channel first met in the third mesh
    // needs fallback values for the vertices of the first two as well.
    PresentChannels present;
    for (const CombineInstanceRecord& record : records)
    {
        if (!UsableForVertices(record))
            continue;
        const Mesh& mesh = *record.mesh;
        present.normals |= HasChannel(mesh, kShaderChannelNormal);
        present.tangents |= HasChannel(mesh, kShaderChannelTangent);
        present.uv0 |= HasChannel(mesh, kShaderChannelTexCoord0);
        present.uv1 |= HasChannel(mesh, kShaderChannelTexCoord1) || !DefaultTiling(record.lightmapTilingOffset);
        present.colors |= HasChannel(mesh, kShaderChannelColor);
        present.skin |= !mesh.GetBindposes().empty() && mesh.HasSkin();
    }
    CombinedVertices vertices;
    vertices.positions.reserve(total);
    if (present.normals)
        vertices.normals.reserve(total);
    if (present.tangents)
        vertices.tangents.reserve(total);
    if (present.uv0)
        vertices.uv0.reserve(total);
    if (present.uv1)
        vertices.uv1.reserve(total);
    if (present.colors)
        vertices.colors.reserve(total);
    if (present.skin)
        vertices.skin.reserve(total);
    for (const CombineInstanceRecord& record : records)
        if (UsableForVertices(record))
            AppendMesh(record, useMatrices, present, vertices);

    // The target is cleared only once the sources have been copied out. That the target is not
    // among the records is checked in CombineMeshes, not here, so a direct caller has to see to
    // it.
    target.Clear(true);
    target.SetName(name.c_str());
    const uint32_t count = static_cast<uint32_t>(vertices.positions.size());
    target.SetVertices(vertices.positions.data(), count);
    SetIf(present.normals, vertices.normals, [&](const Vector3f* v, uint32_t n) { target.SetNormals(v, n); });
    SetIf(present.tangents, vertices.tangents, [&](const Vector4f* v, uint32_t n) { target.SetTangents(v, n); });
    SetIf(present.uv0, vertices.uv0, [&](const Vector2f* v, uint32_t n) { target.SetUV(0, v, n); });
    SetIf(present.uv1, vertices.uv1, [&](const Vector2f* v, uint32_t n) { target.SetUV(1, v, n); });
    SetIf(present.colors, vertices.colors, [&](const ColorRGBA32* v, uint32_t n) { target.SetColors32(v, n); });
    if (present.skin)
    {
        target.SetBoneWeights(vertices.skin.data(), count);
        target.SetBindposes(vertices.bindposes.data(), static_cast<uint32_t>(vertices.bindposes.size()));
        // The root bone hash comes from the first record alone and is 0 when that record has no
        // mesh.
        const Mesh* first = records.empty() ? nullptr : records.front().mesh;
        target.SetBoneNameHashes(vertices.boneHashes, first != nullptr ? first->GetRootBoneNameHash() : 0u);
    }
    return true;
}

void CombineMeshIndices(const std::vector<CombineInstanceRecord>& records, Mesh& target, bool mergeSubMeshes,
                        bool useInstanceOffsets)
{
    // Carried from record to record in both modes: with meshes of 100, 50 and 80 vertices the
    // bases are 0, 100 and 150.
    uint32_t runningOffset = 0;
    std::vector<uint32_t> indices;
    if (mergeSubMeshes)
    {
        target.SetSubMeshCount(1, false);
        for (const CombineInstanceRecord& record : records)
            AppendIndices(record, useInstanceOffsets, runningOffset, indices);
        target.SetIndicesFromInt32(indices.data(), static_cast<uint32_t>(indices.size()), 0, kTopologyTriangles);
        return;
    }
    target.SetSubMeshCount(static_cast<uint32_t>(records.size()), false);
    for (size_t j = 0; j < records.size(); ++j)
    {
        indices.clear();
        // A record refused for its index range leaves its submesh empty too, so submesh j stays
        // matched to record j.
        AppendIndices(records[j], useInstanceOffsets, runningOffset, indices);
        target.SetIndicesFromInt32(indices.data(), static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(j),
                                   kTopologyTriangles);
    }
}

bool CombineMeshes(const std::vector<CombineInstanceRecord>& records, Mesh& target, bool mergeSubMeshes,
                   bool useMatrices)
{
    if (!SourcesUsable(records, target) || !WithinIndexRange(TotalVertices(records), target.GetName()))
        return false;
    const std::string name = target.GetName();
    // Vertices go first, since that step clears the target. Its result is not needed: the same
    // total passed the limit above.
    CombineMeshVertices(records, name, target, useMatrices);
    CombineMeshIndices(records, target, mergeSubMeshes, false);
    target.RecalculateBoundsAndNotify();
    target.RefreshVertexLayout();
    return true;
}

} // namespace Orvex
