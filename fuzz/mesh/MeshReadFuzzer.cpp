// Reads a mesh from arbitrary bytes, plain or compressed, as an asset file
// would hand it over, then walks what the loaded data drives: triangles,
// bounds, the bone views and one CPU deformation with skin and blend shapes.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/SkinnedMeshDeform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
void RegisterMeshOnly()
{
    RegisterClassWithCallbacks<Mesh>();
}

bool Initialize()
{
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterMeshOnly});
    return true;
}

void Deform(Mesh& mesh)
{
    const VertexData& data = mesh.GetVertexData();
    if (data.GetData() == nullptr || mesh.GetVertexCount() == 0)
        return;
    const StreamInfo& stream = data.GetStream(0);
    std::vector<uint8_t> out(size_t(stream.stride) * mesh.GetVertexCount());
    std::vector<Matrix4x4f> bones(std::min<size_t>(mesh.GetBindposes().size(), 256));
    for (Matrix4x4f& bone : bones)
        bone.SetIdentity();
    std::vector<float> weights(mesh.GetBlendShapeChannelCount(), 60.0f);
    SkinDeformInfo info;
    info.bonesPerVertex = 4;
    info.influences = mesh.GetBoneInfluences(4);
    info.boneCount = info.influences != nullptr ? static_cast<int>(bones.size()) : 0;
    info.boneMatrices = bones.data();
    info.source = data.GetData() + stream.offset;
    info.destination = out.data();
    info.stride = stream.stride;
    info.vertexCount = mesh.GetVertexCount();
    info.blendWeights = weights.data();
    info.activeBlendWeights = static_cast<int>(weights.size());
    info.shapes = &mesh.GetBlendShapeData();
    // Only a stream of whole float positions is deformed; others are not skinning layouts.
    if (stream.stride >= 12 && (stream.channelMask & 1u) != 0 && data.GetChannel(0).offset == 0)
        DeformSkinnedMesh(info);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialized = Initialize();
    (void)initialized;
    if (size < 1)
        return 0;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    Mesh* mesh = ProduceObject<Mesh>();
    ReadObjectFromVector(*mesh, bytes, 0);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->GetCachedBonesBounds();
    mesh->GetBoneInfluences(2);
    mesh->GetBoneInfluences(1);
    if ((data[0] & 1) != 0)
        Deform(*mesh);
    DestroySingleObject(mesh);
    return 0;
}

} // namespace Orvex
