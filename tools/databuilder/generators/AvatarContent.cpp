/*
 * Builds a generic avatar's skeleton from bone commands. The bones are first collected in a list,
 * because their count sets the size of the skeleton constant, and then written out as nodes,
 * identifiers, rest positions and names. A bad command returns before the avatar is changed.
 */
#include "tools/databuilder/generators/AvatarContent.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/controller/Avatar.h"
#include "tools/databuilder/generators/GeneratorText.h"
#include "tools/databuilder/generators/SkeletonContent.h"

namespace Orvex
{
bool FillAvatarFromGenerator(Object& object, const std::string& generator, std::string& error)
{
    std::vector<GeneratedBone> bones;
    for (const std::string& command : SplitGeneratorCommands(generator))
    {
        std::istringstream in(command);
        std::string verb;
        in >> verb;
        if (verb != "bone")
        {
            error = "unknown avatar command '" + verb + "' (bone)";
            return false;
        }
        if (!ReadBoneCommand(in, bones, error))
            return false;
    }
    if (bones.empty())
    {
        error = "a generated avatar needs at least one bone";
        return false;
    }

    // The cast is unchecked, so the caller must pass an Avatar; GenerateObjectContent tests the
    // class ID first.
    AvatarData& data = static_cast<Avatar&>(object).GetData();
    // One more than the bones, for node 0.
    const std::uint32_t count = static_cast<std::uint32_t>(bones.size()) + 1;
    AvatarConstant* constant = data.BuildSkeletonConstant(count);
    Skeleton& skeleton = *constant->m_AvatarSkeleton;
    SkeletonPose& pose = *constant->m_AvatarSkeletonPose;
    std::uint32_t* nameIds = constant->m_SkeletonNameIDArray.Get();

    skeleton.m_ID[0] = ComputeAnimationId("");
    nameIds[0] = ComputeAnimationId("");
    data.GetTOS()[skeleton.m_ID[0]] = "";
    for (std::uint32_t n = 1; n < count; ++n)
    {
        const GeneratedBone& bone = bones[n - 1];
        // The shift by one makes room for node 0: a bone without a parent has -1 and hangs from
        // node 0, and a child of bones[2] gets parent node 3.
        skeleton.m_Node[n].m_ParentId = bone.parent + 1;
        // m_ID hashes the full path, such as "Hips/Spine", while the name array hashes only
        // "Spine".
        skeleton.m_ID[n] = ComputeAnimationId(bone.path);
        nameIds[n] = ComputeAnimationId(bone.name);
        pose.m_X[n].t = {bone.local.x, bone.local.y, bone.local.z, 0.0f};
        data.GetTOS()[skeleton.m_ID[n]] = bone.path;
    }
    return true;
}

} // namespace Orvex
