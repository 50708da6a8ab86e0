// Internal calls of OrvexEngine.Mesh: meshes made by scripts, their vertex
// channels and submesh indices. A mesh scripts may not read logs the
// member's refusal and answers an empty array; the mesh's own setters log
// their refusals and leave it unchanged.

#include "engine/base/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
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
    ErrorStringFormat("Not allowed to %s on mesh '%s'", access, mesh.GetName());
    return nullptr;
}

// One channel's elements, copied out of the interleaved streams; empty when absent.
template <class T>
ScriptingArrayPtr ChannelToArray(const Mesh* mesh, int channel, const char* className)
{
    std::vector<T> values;
    if (mesh != nullptr && mesh->HasVertexData() && (mesh->GetAvailableChannels() & (1u << channel)) != 0)
    {
        const StrideIterator it = mesh->GetVertexData().GetChannelIterator(channel);
        values.resize(mesh->GetVertexCount());
        for (std::size_t v = 0; v < values.size(); ++v)
            std::memcpy(&values[v], it.pointer + v * it.stride, sizeof(T));
    }
    return CreateEngineValueArray(className, values.data(), values.size(), sizeof(T));
}

template <class T>
std::span<const T> Elements(ScriptingArrayPtr array)
{
    return ScriptingArrayElements<const T>(array);
}

ScriptingArrayPtr IndicesToArray(const std::vector<std::uint32_t>& indices)
{
    return CreateInt32Array(indices.data(), indices.size());
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_Internal_Create(ScriptingObjectPtr mono)
{
    Mesh* mesh = ProduceObject<Mesh>();
    mesh->Reset();
    ConnectScriptingWrapper(mono, mesh);
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_Clear(ScriptingObjectPtr self, MonoBoolean keepVertexLayout)
{
    Self(self).Clear(keepVertexLayout != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Mesh_get_isReadable(ScriptingObjectPtr self)
{
    return Self(self).IsReadable() ? 1 : 0;
}

// --- Vertex channels

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Mesh_get_vertices(ScriptingObjectPtr self)
{
    return ChannelToArray<Vector3f>(Readable(self, "access vertices"), kShaderChannelVertex, "Vector3");
}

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
    const AABB& bounds = Self(self).GetBounds();
    *out = {ToScripting(bounds.m_Center), ToScripting(bounds.m_Extent)};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_INTERNAL_set_bounds(ScriptingObjectPtr self, const ScriptingBounds* value)
{
    Self(self).SetBounds(AABB(ToNative(value->center), ToNative(value->extents)));
}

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
        mesh->SetSubMeshCount(1, true);
        const auto values = Elements<std::uint32_t>(value);
        mesh->SetIndicesFromInt32(values.data(), static_cast<std::uint32_t>(values.size()), 0, kTopologyTriangles);
    }
}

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
        mesh->SetIndicesFromInt32(values.data(), static_cast<std::uint32_t>(values.size()),
                                  static_cast<std::uint32_t>(submesh), topology);
    }
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Mesh_GetTopology(ScriptingObjectPtr self, std::int32_t submesh)
{
    const Mesh& mesh = Self(self);
    if (static_cast<std::uint32_t>(submesh) >= mesh.GetSubMeshCount())
    {
        ErrorString("Failed getting topology. Submesh index is out of bounds.");
        return 0;
    }
    return mesh.GetSubMesh(static_cast<std::uint32_t>(submesh)).topology;
}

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
    if (count < 0)
    {
        ErrorString("subMeshCount can't be set to negative value");
        return;
    }
    mesh.SetSubMeshCount(static_cast<std::uint32_t>(count), true);
}

// --- Upload

ORVEX_INTERNAL_CALL void OrvexEngine_Mesh_MarkDynamic(ScriptingObjectPtr self)
{
    Mesh& mesh = Self(self);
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
