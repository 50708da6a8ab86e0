/*
 * Turns muscle values into bone rotations, measures the resulting body, and shifts the hips so
 * that the measured body frame coincides with node 0, which then receives the pose's root.
 * HumanPoseToSkeletonPose runs these steps in buffers supplied by the caller. The centre of mass
 * and body rotation are read from a global pose, so LocalToGlobalPose has to run before them.
 * DistributeLimbTwists is a separate step on a local pose that already has its rotations, and no
 * state is kept between calls.
 */
#include "engine/animation/HumanPoseToSkeleton.h"

#include "engine/animation/MuscleSpace.h"
#include "engine/animation/SkeletonPose.h"

#include <bit>

namespace Orvex
{
namespace
{
const float kThird = std::bit_cast<float>(0x3EAAAAABu);

// The bone must be mapped, because an index of -1 would address memory before the array. Optional
// bones are tested with Has first.
float4 Pos(const Human& human, const SkeletonPose& global, int bone)
{
    return global.m_X[human.m_HumanBoneIndex[bone]].t;
}

bool Has(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}
} // namespace

// Each case is an average whose weights sum to 1, so the point stays among the joints it reads.
// Only chest, neck and shoulders are tested for presence; the other neighbours read here must
// exist in the avatar.
float4 HumanBoneMassPoint(const Human& h, const SkeletonPose& g, int bone)
{
    switch (bone)
    {
    case kHips:
        return (Pos(h, g, kLeftUpperLeg) + Pos(h, g, kRightUpperLeg) + Pos(h, g, kSpine)) * kThird;
    case kLeftUpperLeg:
        return (Pos(h, g, kLeftUpperLeg) + Pos(h, g, kLeftLowerLeg)) * 0.5f;
    case kRightUpperLeg:
        return (Pos(h, g, kRightUpperLeg) + Pos(h, g, kRightLowerLeg)) * 0.5f;
    case kLeftLowerLeg:
        return (Pos(h, g, kLeftLowerLeg) + Pos(h, g, kLeftFoot)) * 0.5f;
    case kRightLowerLeg:
        return (Pos(h, g, kRightLowerLeg) + Pos(h, g, kRightFoot)) * 0.5f;
    case kSpine:
        if (Has(h, kChest))
            return (Pos(h, g, kSpine) + Pos(h, g, kChest)) * 0.5f;
        // Without a chest the spine stands for the whole trunk, so the upper arms dominate: spine
        // at height 1.0 and both arms at 1.4 give 0.1 + 0.45 * 2.8 = 1.36.
        return Pos(h, g, kSpine) * 0.1f + (Pos(h, g, kLeftUpperArm) + Pos(h, g, kRightUpperArm)) * 0.45f;
    case kChest:
        // The four-point average needs all three optional bones; if one is missing, the upper arms
        // replace them.
        if (Has(h, kNeck) && Has(h, kLeftShoulder) && Has(h, kRightShoulder))
            return (Pos(h, g, kChest) + Pos(h, g, kNeck) + Pos(h, g, kLeftShoulder) + Pos(h, g, kRightShoulder)) *
                   0.25f;
        return (Pos(h, g, kChest) + Pos(h, g, kLeftUpperArm) + Pos(h, g, kRightUpperArm)) * kThird;
    case kNeck:
        return (Pos(h, g, kNeck) + Pos(h, g, kHead)) * 0.5f;
    case kLeftShoulder:
        return (Pos(h, g, kLeftShoulder) + Pos(h, g, kLeftUpperArm)) * 0.5f;
    case kRightShoulder:
        return (Pos(h, g, kRightShoulder) + Pos(h, g, kRightUpperArm)) * 0.5f;
    case kLeftUpperArm:
        return (Pos(h, g, kLeftUpperArm) + Pos(h, g, kLeftLowerArm)) * 0.5f;
    case kRightUpperArm:
        return (Pos(h, g, kRightUpperArm) + Pos(h, g, kRightLowerArm)) * 0.5f;
    case kLeftLowerArm:
        // The upper arm and the hand, unlike the right side.
        return (Pos(h, g, kLeftUpperArm) + Pos(h, g, kLeftHand)) * 0.5f;
    case kRightLowerArm:
        return (Pos(h, g, kRightLowerArm) + Pos(h, g, kRightHand)) * 0.5f;
    default:
        return Pos(h, g, bone);
    }
}

float4 HumanCenterOfMass(const Human& human, const SkeletonPose& global)
{
    float4 sum;
    float total = 0.0f;
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        // A missing bone adds to neither sum nor total, so the masses need not add up to 1. Masses
        // 3 and 1 at heights 1 and 2 give 5 / 4 = 1.25.
        if (!Has(human, bone))
            continue;
        const float mass = human.m_HumanBoneMass[bone];
        sum += HumanBoneMassPoint(human, global, bone) * mass;
        total += mass;
    }
    float4 c = sum * Rcp(total);
    c.w = 0.0f;
    return c;
}

// Builds an orthonormal frame from the upper leg and upper arm joints alone, so hip rotation
// matters only through where it puts those joints. Coincident hip and shoulder midpoints leave no
// up direction.
float4 HumanBodyRotation(const Human& human, const SkeletonPose& global)
{
    const float4 hips = (Pos(human, global, kLeftUpperLeg) + Pos(human, global, kRightUpperLeg)) * 0.5f;
    const float4 shoulders = (Pos(human, global, kLeftUpperArm) + Pos(human, global, kRightUpperArm)) * 0.5f;
    const float4 up = Normalize3(shoulders - hips);
    const float4 right = (Pos(human, global, kRightUpperLeg) - Pos(human, global, kLeftUpperLeg)) +
                         (Pos(human, global, kRightUpperArm) - Pos(human, global, kLeftUpperArm));
    // The cross products drop whatever part of right lies along up. With up (0,1,0) and right
    // (2,0,0), z is (0,0,1) and x is (1,0,0).
    const float4 z = Normalize3(Cross(right, up));
    const float4 x = Cross(up, z);
    // Removing the avatar's own root rotation makes a skeleton whose measured axes equal m_RootX.q
    // yield identity.
    return QuatNormalize(QuatMul(QuatFromAxes(x, up, z), QuatConj(human.m_RootX.q)));
}

namespace
{
xform ScaledTranslation(const xform& x, float scale)
{
    xform r = x;
    r.t = x.t * scale;
    return r;
}

void SetRotationsFromMuscles(const Human& human, HumanPose& work, SkeletonPose& local)
{
    FoldMissingBoneMuscles(human, work);
    SetSkeletonFromMuscles(human, work, local);
}
} // namespace

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, const HumanPose* secondPose, const xform& x,
                             HumanPose& work, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    CopyHumanPose(work, pose, false);
    // Only the translation is multiplied by the avatar's scale, and this happens before x is
    // applied, so x itself stays unscaled.
    work.m_RootX = XformMul(x, ScaledTranslation(work.m_RootX, human.m_Scale));

    const HumanPose& goals = secondPose ? *secondPose : pose;
    for (int g = 0; g < kGoalCount; ++g)
    {
        xform goal = XformMul(x, ScaledTranslation(goals.m_GoalArray[g].m_X, human.m_Scale));
        // Foot goals move back along their own x axis by the foot's axes length, or by 1 without
        // axes. With identity rotation and length 0.08, the goal shifts by -0.08 in x.
        if (g == kLeftFootGoal || g == kRightFootGoal)
        {
            const int foot = g == kLeftFootGoal ? kLeftFoot : kRightFoot;
            const Axes* axes = NodeAxes(skeleton, human.m_HumanBoneIndex[foot]);
            xform sole;
            sole.t = {axes ? -axes->m_Length : -1.0f, 0.0f, 0.0f, 0.0f};
            goal = XformMul(goal, sole);
        }
        work.m_GoalArray[g].m_X = goal;
    }

    // Muscles write rotations only, so translations and nodes without muscles keep the values
    // copied here.
    CopySkeletonPose(*human.m_SkeletonPose, local);
    SetRotationsFromMuscles(human, work, local);
    LocalToGlobalPose(skeleton, local, global);

    xform body;
    body.t = HumanCenterOfMass(human, global);
    body.q = HumanBodyRotation(human, global);
    const std::int32_t hips = human.m_HumanBoneIndex[kHips];
    // The hips' local transform is combined directly with the global body frame, so the nodes
    // above the hips must be identity in m_SkeletonPose. A body at height 0.95 and hips at 0.9,
    // unrotated, leave the hips at -0.05.
    local.m_X[hips] = XformInvMul(body, local.m_X[hips]);

    // The first pose has already fixed the hips; the second only replaces the other rotations.
    // SetSkeletonFromMuscles starts after the hips, so their placement survives.
    if (secondPose)
    {
        CopyHumanPose(work, *secondPose, true);
        SetRotationsFromMuscles(human, work, local);
    }
    // Written last, because the measurement above must see the skeleton without the pose's root.
    local.m_X[0] = work.m_RootX;
}

// Reads the old global rotations, rebuilds the bone with less roll and puts the difference into
// the child. The child's local rotation is formed against this bone, so the bone must be its
// direct parent. The global pose is not updated after the locals change.
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& global, int bone, int child, float factor)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t b = human.m_HumanBoneIndex[bone];
    const std::int32_t c = human.m_HumanBoneIndex[child];
    if (b < 0 || c < 0)
        return;
    LocalToGlobalRotationChain(skeleton, local, global, c, b);
    const std::int32_t parent = ParentOf(skeleton, b);
    const float4 gp = parent >= 0 ? global.m_X[parent].q : kQuatIdentity;
    const float4 gb = global.m_X[b].q;
    const float4 gc = global.m_X[c].q;

    float4 dof = GetBoneDoF(skeleton, local, b);
    // A roll value of 0.6 with factor 0.5 becomes 0.3; factor 1 keeps it and 0 removes it.
    dof.x *= factor;
    SetBoneDoF(skeleton, local, dof, b);
    float4 aligned = QuatMul(gp, local.m_X[b].q);
    // Scaling the roll can also turn the bone's x axis, for example where the roll is applied
    // after the swing. This brings the axis back to its old direction so the limb does not move.
    AlignBoneAxis(skeleton, gb, aligned, b);

    local.m_X[b].q = QuatNormalize(QuatMul(QuatConj(gp), aligned));
    local.m_X[c].q = QuatNormalize(QuatMul(QuatConj(aligned), gc));
}

// Within a limb the lower bone goes first. In the other order, roll passed down from the upper
// bone would be scaled again by the lower bone's factor.
void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& global)
{
    DistributeTwist(human, local, global, kLeftLowerArm, kLeftHand, human.m_ForeArmTwist);
    DistributeTwist(human, local, global, kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist);
    DistributeTwist(human, local, global, kRightLowerArm, kRightHand, human.m_ForeArmTwist);
    DistributeTwist(human, local, global, kRightUpperArm, kRightLowerArm, human.m_ArmTwist);
    DistributeTwist(human, local, global, kLeftLowerLeg, kLeftFoot, human.m_LegTwist);
    DistributeTwist(human, local, global, kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist);
    DistributeTwist(human, local, global, kRightLowerLeg, kRightFoot, human.m_LegTwist);
    DistributeTwist(human, local, global, kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist);
}

} // namespace Orvex
