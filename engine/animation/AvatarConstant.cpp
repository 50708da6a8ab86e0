/*
 * Fills in the defaults of a new hand or human description and decides whether an avatar
 * constant's indices may be followed. The check starts from a skeleton: its arrays and node links
 * are verified first, and its node count then limits the poses, bone indices and index arrays that
 * refer to it. Absent optional parts are accepted, a missing skeleton counting as zero nodes, and
 * the first violation ends the check with false.
 */
#include "engine/animation/AvatarConstant.h"

namespace Orvex
{
// Indexed by HumanBone; the values add up to 82.5, and the eyes and jaw weigh nothing.
const float kHumanBoneDefaultMass[kHumanBoneCount] = {12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f,
                                                      24.0f, 1.0f,  4.0f,  0.5f, 0.5f, 2.0f, 2.0f, 1.5f,
                                                      1.5f,  0.5f,  0.5f,  0.2f, 0.2f, 0.0f, 0.0f, 0.0f};

Hand::Hand()
{
    for (std::size_t i = 0; i < m_HandBoneIndex.size(); ++i)
        m_HandBoneIndex[i] = -1;
}

Human::Human()
{
    float total = 0.0f;
    for (float mass : kHumanBoneDefaultMass)
        total += mass;
    for (int i = 0; i < kHumanBoneCount; ++i)
    {
        m_HumanBoneIndex[i] = -1;
        // Dividing by the sum makes the masses fractions of the whole body: the hips get 12 /
        // 82.5, about 0.145.
        m_HumanBoneMass[i] = kHumanBoneDefaultMass[i] / total;
        m_ColliderIndex[i] = -1;
    }
}

namespace
{
bool IsSkeletonConsistent(const Skeleton& skeleton)
{
    // Null arrays pass only with a zero count, since the loop below reads m_Node without another
    // test.
    if (skeleton.m_Count > 0 && (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()))
        return false;
    if (skeleton.m_AxesCount > 0 && skeleton.m_AxesArray.IsNull())
        return false;
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        const Node& node = skeleton.m_Node[i];
        // A parent needs a lower index than its child, so node 3 may name 0 to 2; this rules out
        // cycles and lets one forward pass meet parents first.
        const bool parentOk =
            i == 0 ? node.m_ParentId == -1 : node.m_ParentId >= 0 && std::uint32_t(node.m_ParentId) < i;
        const bool axesOk =
            node.m_AxesId == -1 || (node.m_AxesId >= 0 && std::uint32_t(node.m_AxesId) < skeleton.m_AxesCount);
        if (!parentOk || !axesOk)
            return false;
    }
    return true;
}

bool IsPoseFor(const SkeletonPose* pose, const Skeleton* skeleton)
{
    if (!pose)
        return true;
    const std::uint32_t nodes = skeleton ? skeleton->m_Count : 0;
    // A longer pose passes, while a shorter one would be read past its end.
    return pose->m_Count >= nodes && (pose->m_Count == 0 || !pose->m_X.IsNull());
}

bool IsIndexArrayWithin(std::uint32_t count, const OffsetPtr<std::int32_t>& indices, std::uint32_t limit)
{
    if (count > 0 && indices.IsNull())
        return false;
    // -1 stands for no counterpart. The sign is tested before the cast, which would turn a
    // negative index into a huge one; with a limit of zero just -1 passes.
    for (std::uint32_t i = 0; i < count; ++i)
        if (indices[i] < -1 || (indices[i] >= 0 && std::uint32_t(indices[i]) >= limit))
            return false;
    return true;
}

bool IsHandConsistent(const Hand* hand, std::uint32_t nodes)
{
    if (!hand)
        return true;
    for (std::size_t i = 0; i < hand->m_HandBoneIndex.size(); ++i)
        if (hand->m_HandBoneIndex[i] < -1 ||
            (hand->m_HandBoneIndex[i] >= 0 && std::uint32_t(hand->m_HandBoneIndex[i]) >= nodes))
            return false;
    return true;
}

// The nine listed bones may be missing; the other fifteen must map to a node once the human
// skeleton has any.
bool IsRequiredHumanBone(int bone)
{
    switch (bone)
    {
    case kChest:
    case kNeck:
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftToes:
    case kRightToes:
    case kLeftEye:
    case kRightEye:
    case kJaw:
        return false;
    default:
        return true;
    }
}

bool IsHumanConsistent(const Human& human)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton && !IsSkeletonConsistent(*skeleton))
        return false;
    const std::uint32_t nodes = skeleton ? skeleton->m_Count : 0;
    if (!IsPoseFor(human.m_SkeletonPose.Get(), skeleton))
        return false;
    // IsPoseFor lets a null pose through, but a human skeleton with nodes has to bring one.
    if (nodes > 0 && !human.m_SkeletonPose.Get())
        return false;
    for (int b = 0; b < kHumanBoneCount; ++b)
    {
        const std::int32_t node = human.m_HumanBoneIndex[b];
        if (node < -1 || (node >= 0 && std::uint32_t(node) >= nodes))
            return false;
        // A humanoid always has its body's frame: the pose code reads these bones unchecked.
        if (nodes > 0 && node < 0 && IsRequiredHumanBone(b))
            return false;
        const std::int32_t collider = human.m_ColliderIndex[b];
        if (collider < -1 || (collider >= 0 && std::uint32_t(collider) >= human.m_ColliderCount))
            return false;
    }
    return IsHandConsistent(human.m_LeftHand.Get(), nodes) && IsHandConsistent(human.m_RightHand.Get(), nodes);
}
} // namespace

bool IsAvatarConstantConsistent(const AvatarConstant& constant)
{
    const Skeleton* skeleton = constant.m_AvatarSkeleton.Get();
    if (skeleton && !IsSkeletonConsistent(*skeleton))
        return false;
    const std::uint32_t nodes = skeleton ? skeleton->m_Count : 0;
    if (!IsPoseFor(constant.m_AvatarSkeletonPose.Get(), skeleton) || !IsPoseFor(constant.m_DefaultPose.Get(), skeleton))
        return false;
    if (const Skeleton* rootMotion = constant.m_RootMotionSkeleton.Get())
    {
        if (!IsSkeletonConsistent(*rootMotion) || !IsPoseFor(constant.m_RootMotionSkeletonPose.Get(), rootMotion))
            return false;
    }
    if (constant.m_RootMotionBoneIndex < -1 ||
        (constant.m_RootMotionBoneIndex >= 0 && std::uint32_t(constant.m_RootMotionBoneIndex) >= nodes))
        return false;
    if (!IsIndexArrayWithin(constant.m_RootMotionSkeletonIndexCount, constant.m_RootMotionSkeletonIndexArray, nodes))
        return false;
    const Human* human = constant.m_Human.Get();
    if (!human)
        return true;
    if (!IsHumanConsistent(*human))
        return false;
    // Forward entries are avatar nodes and reverse entries human nodes, so each array is bounded
    // by the skeleton its values point into.
    const std::uint32_t humanNodes = human->m_Skeleton.Get() ? human->m_Skeleton->m_Count : 0;
    return IsIndexArrayWithin(constant.m_HumanSkeletonIndexCount, constant.m_HumanSkeletonIndexArray, nodes) &&
           IsIndexArrayWithin(constant.m_HumanSkeletonReverseIndexCount, constant.m_HumanSkeletonReverseIndexArray,
                              humanNodes);
}

} // namespace Orvex
