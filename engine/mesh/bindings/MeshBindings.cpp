// Internal calls of OrvexEngine.Mesh: meshes made by scripts, their vertex
// channels and submesh indices. A mesh scripts may not read logs the
// member's refusal and answers an empty array; the mesh's own setters log
// their refusals and leave it unchanged.

#include "engine/base/Log.h"
#include "engine/base/math/geometry/TriangleStrips.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCombiner.h"
#include "engine/mesh/MeshSkinData.h"
#include "engine/mesh/internal/ScriptCombineInstance.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Gives a reference, so the calls below use the mesh without a null test. It doesn't look at
// readability; calls that need that go through Readable.
Mesh& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Mesh>(self);
}

// The mesh when scripts may read it; otherwise the refusal ("vertices", "normals" ...) is logged.
Mesh* Readable(ScriptingObjectPtr self, const char* access)
{
    Mesh& mesh = Self(self);
    if (mesh.IsReadable())
        return &mesh;
    // The access text completes the sentence, so it has to start with a verb: "access uv2" logs
    // "Not allowed to access uv2 on mesh 'Name'".
    ErrorStringFormat("Not allowed to %s on mesh '%s'", access, mesh.GetName());
    return nullptr;
}

// One channel's elements, copied out of the interleaved streams; empty when absent.
template <class T>
ScriptingArrayPtr ChannelToArray(const Mesh* mesh, int channel, const char* className)
{
    std::vector<T> values;
    // Null is accepted so that the result of Readable can be passed straight in. The block is
    // checked before the iterator is used, as the iterator is null without one.
    if (mesh != nullptr && mesh->HasVertexData() && (mesh->GetAvailableChannels() & (1u << channel)) != 0)
    {
        const StrideIterator it = mesh->GetVertexData().GetChannelIterator(channel);
        values.resize(mesh->GetVertexCount());
        // Copies raw bytes with no format conversion, so T has to match how the channel is stored.
        // With a stride of 60, vertex 2 is read 120 bytes after vertex 0.
        for (std::size_t v = 0; v < values.size(); ++v)
            std::memcpy(&values[v], it.pointer + v * it.stride, sizeof(T));
    }
    return CreateEngineValueArray(className, values.data(), values.size(), sizeof(T));
}

// The span owns nothing: it is good only while the script's array is, so the setters use it within
// the same call.
template <class T>
std::span<const T> Elements(ScriptingArrayPtr array)
{
    return ScriptingArrayElements<const T>(array);
}

// The indices keep their bits; only the element type seen by scripts is signed.
ScriptingArrayPtr IndicesToArray(const std::vector<std::uint32_t>& indices)
{
    return CreateInt32Array(indices.data(), indices.size());
}
} // namespace

// Gives an existing script object its native mesh. The mesh is reset before it is linked to the
// wrapper, and the awake call comes last, when both are done.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_Internal_Create(ScriptingObjectPtr mono)
{
    Mesh* mesh = ProduceObject<Mesh>();
    mesh->Reset();
    ConnectScriptingWrapper(mono, mesh);
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

// Not gated: a mesh scripts may not read can still be cleared.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_Clear(ScriptingObjectPtr self, MonoBoolean keepVertexLayout)
{
    Self(self).Clear(keepVertexLayout != 0);
}

// Asks the same question as Readable but logs nothing, so a script can test first and avoid a
// refusal in the log.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Mesh_get_isReadable(ScriptingObjectPtr self)
{
    return Self(self).IsReadable() ? 1 : 0;
}

// --- Vertex channels

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_vertices(ScriptingObjectPtr self)
{
    return ChannelToArray<Vector3f>(Readable(self, "access vertices"), kShaderChannelVertex, "Vector3");
}

// Setting is gated by the same flag as reading. The element count comes from the array, and it is
// up to the mesh to accept or refuse it.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_vertices(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access vertices"))
    {
        const auto values = Elements<Vector3f>(value);
        mesh->SetVertices(values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_normals(ScriptingObjectPtr self)
{
    return ChannelToArray<Vector3f>(Readable(self, "access normals"), kShaderChannelNormal, "Vector3");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_normals(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access normals"))
    {
        const auto values = Elements<Vector3f>(value);
        mesh->SetNormals(values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

// Gives the same answer as get_isReadable; a change to one belongs in the other.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Mesh_get_canAccess(ScriptingObjectPtr self)
{
    return Self(self).IsReadable() ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_tangents(ScriptingObjectPtr self)
{
    return ChannelToArray<Vector4f>(Readable(self, "access tangents"), kShaderChannelTangent, "Vector4");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_tangents(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access tangents"))
    {
        const auto values = Elements<Vector4f>(value);
        mesh->SetTangents(values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_uv2(ScriptingObjectPtr self)
{
    return ChannelToArray<Vector2f>(Readable(self, "access uv2"), kShaderChannelTexCoord1, "Vector2");
}

// Script names count from one and native sets from zero: uv2 is set 1, uv is set 0.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_uv2(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access uv2"))
    {
        const auto values = Elements<Vector2f>(value);
        mesh->SetUV(1, values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_colors32(ScriptingObjectPtr self)
{
    const Mesh* mesh = Readable(self, "access colors");
    std::vector<ColorRGBA32> colors;
    if (mesh != nullptr && mesh->HasVertexData() && (mesh->GetAvailableChannels() & kChannelMaskColor) != 0)
    {
        // ExtractColorArray32 gets only a pointer, so the vector must be sized for all vertices
        // first. Without a colour channel it stays empty and so does the script's array.
        colors.resize(mesh->GetVertexCount());
        mesh->ExtractColorArray32(colors.data());
    }
    return CreateEngineValueArray("Color32", colors.data(), colors.size(), sizeof(ColorRGBA32));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_colors32(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access colors"))
    {
        const auto values = Elements<ColorRGBA32>(value);
        mesh->SetColors32(values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_uv(ScriptingObjectPtr self)
{
    return ChannelToArray<Vector2f>(Readable(self, "access uv"), kShaderChannelTexCoord0, "Vector2");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_uv(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access uv"))
    {
        const auto values = Elements<Vector2f>(value);
        mesh->SetUV(0, values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

// Reads the same channel as get_colors32, but as ColorRGBAf records; only the element type handed
// to the script differs.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_colors(ScriptingObjectPtr self)
{
    const Mesh* mesh = Readable(self, "access colors");
    std::vector<ColorRGBAf> colors;
    if (mesh != nullptr && mesh->HasVertexData() && (mesh->GetAvailableChannels() & kChannelMaskColor) != 0)
    {
        colors.resize(mesh->GetVertexCount());
        mesh->ExtractColorArray(colors.data());
    }
    return CreateEngineValueArray("Color", colors.data(), colors.size(), sizeof(ColorRGBAf));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_colors(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access colors"))
    {
        const auto values = Elements<ColorRGBAf>(value);
        mesh->SetColors(values.data(), static_cast<std::uint32_t>(values.size()));
    }
}

// --- Bounds

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptingBounds* out)
{
    // Bounds cross as centre and extents in both directions, with no conversion to corner points.
    // Neither call is gated, so they also work on a mesh scripts may not read.
    const AABB& bounds = Self(self).GetBounds();
    *out = {ToScripting(bounds.m_Center), ToScripting(bounds.m_Extent)};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_INTERNAL_set_bounds(ScriptingObjectPtr self, const ScriptingBounds* value)
{
    Self(self).SetBounds(AABB(ToNative(value->center), ToNative(value->extents)));
}

// Gated, unlike setting the bounds by hand.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_RecalculateBounds(ScriptingObjectPtr self)
{
    if (Mesh* mesh = Readable(self, "call RecalculateBounds()"))
        mesh->RecalculateBoundsAndNotify();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_RecalculateNormals(ScriptingObjectPtr self)
{
    if (Mesh* mesh = Readable(self, "call RecalculateNormals()"))
        mesh->RecalculateNormals();
}

// --- Triangles and indices

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_triangles(ScriptingObjectPtr self)
{
    std::vector<std::uint32_t> indices;
    if (const Mesh* mesh = Readable(self, "access triangles"))
        mesh->GetTriangles(indices);
    return IndicesToArray(indices);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_triangles(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Readable(self, "access triangles"))
    {
        // Replaces the whole index data: the mesh is brought to one submesh before submesh 0 is
        // filled, so that it exists. A mesh with three submeshes ends up with one, also when the
        // indices are then refused.
        mesh->SetSubMeshCount(1, true);
        const auto values = Elements<std::uint32_t>(value);
        mesh->SetIndicesFromInt32(values.data(), static_cast<std::uint32_t>(values.size()), 0, kTopologyTriangles);
    }
}

// The submesh number isn't checked here. A negative one reaches the mesh as a huge unsigned value,
// -1 as 4294967295.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_GetTriangles(ScriptingObjectPtr self, std::int32_t submesh)
{
    std::vector<std::uint32_t> indices;
    if (const Mesh* mesh = Readable(self, "call GetTriangles()"))
        mesh->GetTriangles(indices, static_cast<std::uint32_t>(submesh));
    return IndicesToArray(indices);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_SetTriangles(ScriptingObjectPtr self, ScriptingArrayPtr triangles,
                                                       std::int32_t submesh)
{
    // Unlike set_triangles, this leaves the submesh count alone and hands over the indices for the
    // one submesh named.
    if (Mesh* mesh = Readable(self, "call SetTriangles()"))
    {
        const auto values = Elements<std::uint32_t>(triangles);
        mesh->SetIndicesFromInt32(values.data(), static_cast<std::uint32_t>(values.size()),
                                  static_cast<std::uint32_t>(submesh), kTopologyTriangles);
    }
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_GetIndices(ScriptingObjectPtr self, std::int32_t submesh)
{
    std::vector<std::uint32_t> indices;
    if (const Mesh* mesh = Readable(self, "call GetIndices()"))
        mesh->GetIndices(indices, static_cast<std::uint32_t>(submesh));
    return IndicesToArray(indices);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_SetIndices(ScriptingObjectPtr self, ScriptingArrayPtr indices,
                                                     std::int32_t topology, std::int32_t submesh)
{
    if (Mesh* mesh = Readable(self, "call SetIndices()"))
    {
        const auto values = Elements<std::uint32_t>(indices);
        // Scripts pass topology before submesh, the mesh takes submesh before topology. Both are
        // integers, so a swap would compile without an error.
        mesh->SetIndicesFromInt32(values.data(), static_cast<std::uint32_t>(values.size()),
                                  static_cast<std::uint32_t>(submesh), topology);
    }
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Mesh_GetTopology(ScriptingObjectPtr self, std::int32_t submesh)
{
    const Mesh& mesh = Self(self);
    // One comparison covers both ends: -1 turns into 4294967295, which is past any real count.
    if (static_cast<std::uint32_t>(submesh) >= mesh.GetSubMeshCount())
    {
        ErrorString("Failed getting topology. Submesh index is out of bounds.");
        return 0;
    }
    return mesh.GetSubMesh(static_cast<std::uint32_t>(submesh)).topology;
}

// Counts are not gated, so scripts can ask for them even when the vertices themselves are refused.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Mesh_get_vertexCount(ScriptingObjectPtr self)
{
    return static_cast<std::int32_t>(Self(self).GetVertexCount());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Mesh_get_subMeshCount(ScriptingObjectPtr self)
{
    return static_cast<std::int32_t>(Self(self).GetSubMeshCount());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_subMeshCount(ScriptingObjectPtr self, std::int32_t count)
{
    Mesh& mesh = Self(self);
    // Checked before the cast, which would turn -1 into a request for 4294967295 submeshes. Zero
    // is let through.
    if (count < 0)
    {
        ErrorString("subMeshCount can't be set to negative value");
        return;
    }
    mesh.SetSubMeshCount(static_cast<std::uint32_t>(count), true);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_Optimize(ScriptingObjectPtr self)
{
    Self(self);
}

// Not gated: a strip may rewrite a mesh scripts may not read.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_SetTriangleStrip(ScriptingObjectPtr self, ScriptingArrayPtr triangles,
                                                           std::int32_t submesh)
{
    Mesh& mesh = Self(self);
    const auto strip = Elements<std::uint32_t>(triangles);
    const int count = static_cast<int>(strip.size());
    // The mesh stores triangle lists, so the strip is expanded first. Fewer than three indices
    // make no triangle. The strip 0, 1, 2, 3 makes two, so the list gets room for six indices;
    // WriteStripAsTriangles needs that room before it runs.
    std::vector<std::uint32_t> list(std::size_t(count >= 3 ? 3 * CountStripTriangles(strip.data(), count) : 0));
    if (!list.empty())
        WriteStripAsTriangles(strip.data(), count, list.data());
    // Called for an empty list too, so a strip that is too short reaches the mesh as zero indices
    // instead of being ignored.
    mesh.SetIndicesFromInt32(list.data(), static_cast<std::uint32_t>(list.size()), static_cast<std::uint32_t>(submesh),
                             kTopologyTriangles);
}

// Not gated either; the submesh's own refusals are logged as GetTriangles logs them.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_GetTriangleStrip(ScriptingObjectPtr self, std::int32_t submesh)
{
    std::vector<std::uint32_t> triangles;
    // The strip is built anew from the stored triangles, so it need not be the one a script once
    // set.
    Self(self).GetTriangles(triangles, static_cast<std::uint32_t>(submesh));
    std::vector<std::uint32_t> strip;
    // A failed conversion may leave part of a strip behind; clearing it makes the script see an
    // empty array instead.
    if (!TriangleListToSingleStrip(triangles.data(), static_cast<int>(triangles.size()), strip))
        strip.clear();
    return IndicesToArray(strip);
}

// The script's records (mesh by instance ID, submesh, matrix) for the combiner.
ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_CombineMeshes(ScriptingObjectPtr self, ScriptingArrayPtr combine,
                                                        MonoBoolean mergeSubMeshes, MonoBoolean useMatrices)
{
    Mesh& target = Self(self);
    std::vector<CombineInstanceRecord> records;
    for (const ScriptingCombineInstance& instance : Elements<ScriptingCombineInstance>(combine))
    {
        CombineInstanceRecord record;
        // The script's record carries an instance ID, which is turned into a pointer here. Nothing
        // is filtered: a record whose mesh comes out null still goes to the combiner, in its
        // original place.
        record.mesh = PPtr<Mesh>::FromInstanceID(instance.meshInstanceID).Get();
        record.subMeshIndex = instance.subMeshIndex;
        record.transform = ToNative(instance.transform);
        records.push_back(record);
    }
    CombineMeshes(records, target, mergeSubMeshes != 0, useMatrices != 0);
}

// --- Skinning and blend shapes (not gated)

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_boneWeights(ScriptingObjectPtr self)
{
    const std::vector<BoneInfluence>& skin = Self(self).GetSkin();
    // The records are handed over as raw bytes, so BoneInfluence has to keep the same fields,
    // order and size as the managed BoneWeight.
    return CreateEngineValueArray("BoneWeight", skin.data(), skin.size(), sizeof(BoneInfluence));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_boneWeights(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    Mesh& mesh = Self(self);
    // Managed elements need not be aligned as the native records are: copied first.
    const int count = GetScriptingArrayLength(value);
    std::vector<BoneInfluence> weights(static_cast<std::size_t>(count));
    // Element 0 is addressed only when there is one; an empty array passes a count of zero to the
    // mesh.
    if (count > 0)
        std::memcpy(static_cast<void*>(weights.data()),
                    GetScriptingArrayElementAddress(value, 0, sizeof(BoneInfluence)),
                    weights.size() * sizeof(BoneInfluence));
    mesh.SetBoneWeights(weights.data(), static_cast<std::uint32_t>(weights.size()));
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_bindposes(ScriptingObjectPtr self)
{
    const std::vector<Matrix4x4f>& poses = Self(self).GetBindposes();
    // Another raw copy: Matrix4x4f and the managed Matrix4x4 must agree on the order of their
    // elements, here and in the setter.
    return CreateEngineValueArray("Matrix4x4", poses.data(), poses.size(), sizeof(Matrix4x4f));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_set_bindposes(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    Mesh& mesh = Self(self);
    const auto poses = Elements<Matrix4x4f>(value);
    mesh.SetBindposes(poses.data(), static_cast<std::uint32_t>(poses.size()));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Mesh_get_blendShapeCount(ScriptingObjectPtr self)
{
    return static_cast<std::int32_t>(Self(self).GetBlendShapeChannelCount());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Mesh_GetBlendShapeName(ScriptingObjectPtr self, std::int32_t index)
{
    const Mesh& mesh = Self(self);
    // The sign is tested before the cast. The lookup below has no branch of its own, so it relies
    // on the raise not returning. GetTopology, by contrast, logs a bad index and answers 0.
    if (index < 0 || static_cast<std::uint32_t>(index) >= mesh.GetBlendShapeChannelCount())
        RaiseArgumentException("Blend shape data index out of range.");
    return CreateScriptingStringFromStdString(mesh.GetBlendShapeData().channels[static_cast<std::size_t>(index)].name);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Mesh_GetBlendShapeIndex(ScriptingObjectPtr self,
                                                                     ScriptingStringPtr blendShapeName)
{
    const Mesh& mesh = Self(self);
    // A null name is searched for as an empty string.
    const std::string name = blendShapeName != nullptr ? ScriptingStringToStdString(blendShapeName) : std::string();
    const auto& channels = mesh.GetBlendShapeData().channels;
    // The match is exact, including case. If two channels share a name, the lower index wins; -1
    // means none was found.
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].name == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

// --- Upload

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_MarkDynamic(ScriptingObjectPtr self)
{
    Mesh& mesh = Self(self);
    // Tests the flag directly instead of calling Readable, so an unreadable mesh is skipped
    // without a log entry. UploadMeshData does the same.
    if (mesh.IsReadable())
        mesh.MarkDynamic();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_UploadMeshData(ScriptingObjectPtr self, MonoBoolean markNoLongerReadable)
{
    Mesh& mesh = Self(self);
    if (mesh.IsReadable())
        mesh.UploadMeshData(markNoLongerReadable != 0);
}

} // namespace Orvex
