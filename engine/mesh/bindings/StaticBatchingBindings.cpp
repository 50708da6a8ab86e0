// StaticBatchingUtility's two native steps: the managed combiner decides the
// batches, the mesh combiner builds each combined mesh.

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCombiner.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// OrvexEngine.MeshSubsetCombineUtility.MeshInstance.
struct ScriptingMeshInstance // 84 bytes
{
    // The managed array's elements are read in place as this struct, so field order and sizes must
    // match the script type: 4 bytes of ID, 64 of matrix and 16 of vector make 84.
    std::int32_t meshInstanceID;
    ScriptingMatrix4x4 transform;
    ScriptingVector4 lightmapTilingOffset;
};
static_assert(sizeof(ScriptingMeshInstance) == 84);

// OrvexEngine.MeshSubsetCombineUtility.SubMeshInstance.
struct ScriptingSubMeshInstance // 80 bytes
{
    // Four 4-byte integers put the matrix at byte 16, and its 64 bytes complete the 80. Removing
    // or reordering a field would shift what is read from the script's array.
    std::int32_t meshInstanceID;
    std::int32_t vertexOffset;
    std::int32_t gameObjectInstanceID;
    std::int32_t subMeshIndex;
    ScriptingMatrix4x4 transform;
};
static_assert(sizeof(ScriptingSubMeshInstance) == 80);

// Turns an instance ID from a script record into a mesh pointer. The result can be null, and both
// loops below still add a record for that entry.
Mesh* MeshOf(std::int32_t instanceID)
{
    return PPtr<Mesh>::FromInstanceID(instanceID).Get();
}
} // namespace

ORVEX_INTERNAL_CALL ScriptingObjectPtr
OrvexEngine_StaticBatchingUtility_InternalCombineVertices(ScriptingArrayPtr meshes, ScriptingStringPtr meshName)
{
    std::vector<CombineInstanceRecord> records;
    for (const ScriptingMeshInstance& instance : ScriptingArrayElements<const ScriptingMeshInstance>(meshes))
    {
        CombineInstanceRecord record;
        record.mesh = MeshOf(instance.meshInstanceID);
        record.transform = ToNative(instance.transform);
        const ScriptingVector4& tiling = instance.lightmapTilingOffset;
        record.lightmapTilingOffset = Vector4f(tiling.x, tiling.y, tiling.z, tiling.w);
        records.push_back(record);
    }
    // The new mesh is reset and awakened before the combiner fills it. The indices are added
    // later, by InternalCombineIndices, to the mesh returned here.
    Mesh* mesh = ProduceObject<Mesh>();
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeDefault);
    std::string name;
    if (meshName != nullptr)
        ScriptingStringToCpp(meshName, name);
    CombineMeshVertices(records, name, *mesh, true);
    return ScriptingWrapperFor(mesh);
}

ORVEX_INTERNAL_CALL void OrvexEngine_StaticBatchingUtility_InternalCombineIndices(ScriptingArrayPtr submeshes,
                                                                                  ScriptingObjectPtr combinedMesh)
{
    Mesh* mesh = ScriptingObjectToObject<Mesh>(combinedMesh);
    // A combined mesh that does not resolve makes the call do nothing, rather than raise an error
    // in the script.
    if (mesh == nullptr)
        return;
    std::vector<CombineInstanceRecord> records;
    for (const ScriptingSubMeshInstance& instance : ScriptingArrayElements<const ScriptingSubMeshInstance>(submeshes))
    {
        CombineInstanceRecord record;
        record.mesh = MeshOf(instance.meshInstanceID);
        record.subMeshIndex = instance.subMeshIndex;
        record.transform = ToNative(instance.transform);
        record.vertexOffset = instance.vertexOffset;
        records.push_back(record);
    }
    CombineMeshIndices(records, *mesh, false, true);
    // The bounds are recalculated once the indices are in place. The mesh is marked as combined
    // before AwakeAfterLoad, so the mark is already set when that call runs.
    mesh->RecalculateBoundsAndNotify();
    mesh->MarkStaticBatchCombined();
    mesh->AwakeAfterLoad(kAwakeDefault);
}

} // namespace Orvex
