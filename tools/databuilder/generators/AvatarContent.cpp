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

    AvatarData& data = static_cast<Avatar&>(object).GetData();
    kinemora::memory::Allocator& a = data.GetAllocator();
    const std::uint32_t count = static_cast<std::uint32_t>(bones.size()) + 1;
    Skeleton* skeleton = a.Construct<Skeleton>();
    skeleton->m_Count = count;
    skeleton->m_Node = a.ConstructArray<Node>(count);
    skeleton->m_ID = a.ConstructArray<std::uint32_t>(count);
    SkeletonPose* pose = a.Construct<SkeletonPose>();
    pose->m_Count = count;
    pose->m_X = a.ConstructArray<xform>(count);
    std::uint32_t* nameIds = a.ConstructArray<std::uint32_t>(count);

    skeleton->m_ID[0] = ComputeAnimationId("");
    nameIds[0] = ComputeAnimationId("");
    data.GetTOS()[skeleton->m_ID[0]] = "";
    for (std::uint32_t n = 1; n < count; ++n)
    {
        const GeneratedBone& bone = bones[n - 1];
        skeleton->m_Node[n].m_ParentId = bone.parent + 1;
        skeleton->m_ID[n] = ComputeAnimationId(bone.path);
        nameIds[n] = ComputeAnimationId(bone.name);
        pose->m_X[n].t = {bone.local.x, bone.local.y, bone.local.z, 0.0f};
        data.GetTOS()[skeleton->m_ID[n]] = bone.path;
    }

    AvatarConstant* constant = a.Construct<AvatarConstant>();
    constant->m_AvatarSkeleton = skeleton;
    constant->m_AvatarSkeletonPose = pose;
    constant->m_DefaultPose = pose;
    constant->m_SkeletonNameIDCount = count;
    constant->m_SkeletonNameIDArray = nameIds;
    data.SetAsset(constant);
    return true;
}

} // namespace Orvex
