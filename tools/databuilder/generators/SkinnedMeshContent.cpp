/*
 * Turns a text of bone and box commands into a skinned mesh. The commands run in order and gather
 * into one bone list and one set of vertex arrays, which reach the target mesh only after every
 * command has succeeded, so a refused text leaves that mesh as it was. Each box is built in a
 * scratch mesh, moved to its bone's rest position and appended. A box can therefore only name a
 * bone described before it.
 */
#include "tools/databuilder/generators/SkinnedMeshContent.h"

#include "engine/animation/AnimationId.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/core/object/Object.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "tools/databuilder/generators/GeneratorText.h"
#include "tools/databuilder/generators/SkeletonContent.h"

#include <cmath>

namespace Orvex
{
namespace
{
// The first four arrays run in parallel, one entry per vertex. The indices count from the start of
// the whole figure, not from the start of their box.
struct SkinnedGeometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<BoneInfluence> weights;
    std::vector<uint32_t> indices;
};

bool ReadBox(std::istringstream& in, const std::vector<GeneratedBone>& bones, Mesh& scratch,
             SkinnedGeometry& geometry, std::string& error)
{
    std::string boneName;
    float size[3] = {}, centre[3] = {};
    in >> boneName >> size[0] >> size[1] >> size[2] >> centre[0] >> centre[1] >> centre[2];
    int bone = -1;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            bone = static_cast<int>(i);
    // A missing or malformed word leaves the stream failed for good, so this one test covers all
    // seven reads above.
    bool valid = !in.fail();
    for (float v : size)
        valid = valid && std::isfinite(v) && v > 0.0f;
    for (float v : centre)
        valid = valid && std::isfinite(v);
    if (!valid || bone < 0)
    {
        error = "box needs a described bone, three positive sizes and a centre";
        return false;
    }
    BuildBoxMesh(scratch, size[0], size[1], size[2]);
    const uint32_t count = scratch.GetVertexCount();
    // The box's own indices count from 0, so they are shifted by the vertices gathered so far:
    // with 24 already there, index 5 becomes 29.
    const uint32_t base = static_cast<uint32_t>(geometry.positions.size());
    // A bone resting at (0, 1, 0) and a centre of (0, 0.5, 0) move the vertices by (0, 1.5, 0). As
    // this is a pure shift, the normals are copied unchanged.
    const Vector3f offset = bones[static_cast<std::size_t>(bone)].model + Vector3f(centre[0], centre[1], centre[2]);
    std::vector<Vector3f> positions(count);
    std::vector<Vector2f> uvs(count);
    scratch.ExtractVertexArray(positions.data());
    scratch.ExtractUVArray(uvs.data(), 0);
    const StrideIterator normals = scratch.GetVertexData().GetChannelIterator(kShaderChannelNormal);
    BoneInfluence rigid;
    rigid.weight[0] = 1.0f;
    // This is the bone's place in the description, and the bind poses and name hashes are written
    // in the same order. Reordering one without the others would tie boxes to the wrong bones.
    rigid.boneIndex[0] = bone;
    for (uint32_t i = 0; i < count; ++i)
    {
        geometry.positions.push_back(positions[i] + offset);
        geometry.normals.push_back(normals.At<Vector3f>(i));
        geometry.uvs.push_back(uvs[i]);
        geometry.weights.push_back(rigid);
    }
    std::vector<uint32_t> triangles;
    scratch.GetTriangles(triangles);
    for (uint32_t index : triangles)
        geometry.indices.push_back(base + index);
    return true;
}
} // namespace

bool FillSkinnedMeshFromGenerator(Mesh& mesh, const std::string& generator, std::string& error)
{
    std::vector<GeneratedBone> bones;
    SkinnedGeometry geometry;
    // One scratch mesh serves all boxes. It belongs to this function, so a failed command leaves
    // the loop by break, not by return, and reaches the destroy call.
    Mesh* scratch = ProduceObject<Mesh>();
    bool ok = true;
    for (const std::string& command : SplitGeneratorCommands(generator))
    {
        std::istringstream in(command);
        std::string verb;
        in >> verb;
        if (verb == "bone")
            ok = ReadBoneCommand(in, bones, error);
        else if (verb == "box")
            ok = ReadBox(in, bones, *scratch, geometry, error);
        else
        {
            error = "unknown skinned mesh command '" + verb + "' (bone, box)";
            ok = false;
        }
        if (!ok)
            break;
    }
    DestroySingleObject(scratch);
    if (!ok)
        return false;
    if (geometry.positions.empty())
    {
        error = "a skinned mesh needs at least one box";
        return false;
    }
    if (geometry.positions.size() > 0xFFFF)
    {
        error = "a skinned mesh takes at most 65535 vertices";
        return false;
    }

    const uint32_t count = static_cast<uint32_t>(geometry.positions.size());
    mesh.SetVertices(geometry.positions.data(), count);
    mesh.SetNormals(geometry.normals.data(), count);
    mesh.SetUV(0, geometry.uvs.data(), count);
    mesh.SetIndicesFromInt32(geometry.indices.data(), static_cast<uint32_t>(geometry.indices.size()), 0,
                             kTopologyTriangles);
    mesh.SetBoneWeights(geometry.weights.data(), count);
    // Each bone rests unrotated at its model position: its bind pose undoes that offset.
    std::vector<Matrix4x4f> bindposes(bones.size());
    std::vector<uint32_t> hashes;
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        // A bone at (0, 1, 0) gets a shift of (0, -1, 0), which takes a vertex at (0, 1.5, 0) to
        // (0, 0.5, 0) in the bone's space.
        bindposes[i].SetTranslate(-bones[i].model);
        hashes.push_back(ComputeAnimationId(bones[i].path));
    }
    mesh.SetBindposes(bindposes.data(), static_cast<uint32_t>(bindposes.size()));
    // front() needs a first bone. The check for empty positions ensures one, since a box is
    // accepted only with a described bone.
    mesh.SetBoneNameHashes(hashes, hashes.front());
    mesh.RecalculateBoundsAndNotify();
    return true;
}

} // namespace Orvex
