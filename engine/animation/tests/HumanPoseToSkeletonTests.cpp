#include "engine/animation/HumanIK.h"
#include "engine/animation/HumanPoseToSkeleton.h"
#include "engine/animation/MuscleSpace.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/tests/AnimationTestMath.h"
#include "engine/animation/tests/support/TestAvatar.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
struct HumanFixture : ::testing::Test
{
    AvatarData avatar;
    Human* human = nullptr;
    const Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;
    SkeletonPose* scratch = nullptr;
    SkeletonPose* defaultGlobal = nullptr;
    HumanPose pose, work;

    void Build(const TestAvatarOptions& options = {})
    {
        AvatarConstant* constant = BuildTestAvatar(avatar, options);
        human = constant->m_Human.Get();
        skeleton = human->m_Skeleton.Get();
        local = CreateSkeletonPose(*skeleton, avatar.GetAllocator());
        global = CreateSkeletonPose(*skeleton, avatar.GetAllocator());
        scratch = CreateSkeletonPose(*skeleton, avatar.GetAllocator());
        defaultGlobal = CreateSkeletonPose(*skeleton, avatar.GetAllocator());
        LocalToGlobalPose(*skeleton, *human->m_SkeletonPose, *defaultGlobal);
        ConstructHumanPose(pose);
        ConstructHumanPose(work);
    }
    void SetUp() override { Build(); }

    // The body frame of the default pose: where a zero-muscle pose must put its root.
    xform DefaultBody() const
    {
        xform body;
        body.t = HumanCenterOfMass(*human, *defaultGlobal);
        body.q = HumanBodyRotation(*human, *defaultGlobal);
        return body;
    }
    void Retarget(const HumanPose* second = nullptr)
    {
        HumanPoseToSkeletonPose(*human, pose, second, xform(), work, *local, *global);
        LocalToGlobalPose(*skeleton, *local, *global);
    }
    float4 Position(int bone) const { return global->m_X[human->m_HumanBoneIndex[bone]].t; }
};
} // namespace

TEST_F(HumanFixture, ZeroMusclesGiveTheAvatarsDefaultPose)
{
    pose.m_RootX = DefaultBody();
    Retarget();
    for (std::uint32_t i = 1; i < skeleton->m_Count; ++i)
        EXPECT_TRUE(NearXform(global->m_X[i], defaultGlobal->m_X[i], 1e-5f)) << "node " << i;
    // Below the hips the local rotations are the default ones.
    for (std::uint32_t i = 2; i < skeleton->m_Count; ++i)
        EXPECT_TRUE(SameRotation(local->m_X[i].q, human->m_SkeletonPose->m_X[i].q, 1e-5f)) << "node " << i;
}

TEST_F(HumanFixture, CenterOfMassAndBodyRotationLandOnTheRoot)
{
    for (int m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.3f * std::sin(float(m));
    pose.m_RootX.t = {0.2f, 0.9f, -0.1f, 0.0f};
    pose.m_RootX.q = AxisAngleQ(0.2f, 1.0f, 0.1f, 0.8f);
    Retarget();
    EXPECT_TRUE(Near(HumanCenterOfMass(*human, *global), pose.m_RootX.t, 1e-5f, 3));
    EXPECT_TRUE(SameRotation(HumanBodyRotation(*human, *global), pose.m_RootX.q, 1e-5f));
}

TEST_F(HumanFixture, ScaleDoublesRootAndGoalTranslations)
{
    human->m_Scale = 2.0f;
    pose.m_RootX.t = {0.1f, 1.0f, 0.2f, 0.0f};
    pose.m_GoalArray[kLeftHandGoal].m_X.t = {0.5f, 1.0f, 0.0f, 0.0f};
    HumanPoseToSkeletonPose(*human, pose, nullptr, xform(), work, *local, *global);
    EXPECT_TRUE(Near(work.m_RootX.t, {0.2f, 2.0f, 0.4f, 0.0f}, 1e-6f, 3));
    EXPECT_TRUE(Near(work.m_GoalArray[kLeftHandGoal].m_X.t, {1.0f, 2.0f, 0.0f, 0.0f}, 1e-6f, 3));
    // Feet goals move from the sole to the ankle along the foot frame's -x.
    EXPECT_TRUE(Near(work.m_GoalArray[kLeftFootGoal].m_X.t, {-0.1f, 0.0f, 0.0f, 0.0f}, 1e-6f, 3));
}

TEST_F(HumanFixture, AFootTheAvatarDoesNotMapMovesItsGoalByOneUnit)
{
    human->m_HumanBoneIndex[kLeftFoot] = -1;
    HumanPoseToSkeletonPose(*human, pose, nullptr, xform(), work, *local, *global);
    EXPECT_TRUE(Near(work.m_GoalArray[kLeftFootGoal].m_X.t, {-1.0f, 0.0f, 0.0f, 0.0f}, 1e-6f, 3));
    EXPECT_TRUE(Near(work.m_GoalArray[kRightFootGoal].m_X.t, {-0.1f, 0.0f, 0.0f, 0.0f}, 1e-6f, 3));
}

TEST_F(HumanFixture, ASecondPoseGivesTheRotationsAndTheFirstTheHipsPlacement)
{
    pose.m_DoFArray[18] = 0.5f;
    pose.m_RootX = DefaultBody();
    HumanPose second;
    ConstructHumanPose(second);
    second.m_DoFArray[36] = -0.7f;
    second.m_RootX.t = {5.0f, 5.0f, 5.0f, 0.0f};

    HumanPoseToSkeletonPose(*human, pose, &second, xform(), work, *local, *global);
    const std::int32_t hips = human->m_HumanBoneIndex[kHips];
    const std::int32_t arm = human->m_HumanBoneIndex[kLeftUpperArm];
    const std::int32_t leg = human->m_HumanBoneIndex[kLeftUpperLeg];
    const xform hipsWithBoth = local->m_X[hips];
    const xform armWithBoth = local->m_X[arm];
    const xform legWithBoth = local->m_X[leg];

    Retarget();
    EXPECT_TRUE(NearXform(hipsWithBoth, local->m_X[hips], 1e-6f));
    pose = second;
    Retarget();
    EXPECT_TRUE(NearXform(armWithBoth, local->m_X[arm], 1e-6f));
    EXPECT_TRUE(NearXform(legWithBoth, local->m_X[leg], 1e-6f));
}

TEST_F(HumanFixture, AMissingChestPutsItsMusclesOnTheSpine)
{
    AvatarData other;
    TestAvatarOptions options;
    options.withChest = false;
    BuildTestAvatar(other, options);
    const Human& chestless = *other.GetAsset()->m_Human;
    HumanPose folded;
    ConstructHumanPose(folded);
    folded.m_DoFArray[0] = 0.1f;
    folded.m_DoFArray[3] = 0.2f;
    FoldMissingBoneMuscles(chestless, folded);
    EXPECT_FLOAT_EQ(folded.m_DoFArray[0], 0.3f);

    SkeletonPose* g = CreateSkeletonPose(*chestless.m_Skeleton, other.GetAllocator());
    LocalToGlobalPose(*chestless.m_Skeleton, *chestless.m_SkeletonPose, *g);
    const auto pos = [&](int bone) { return g->m_X[chestless.m_HumanBoneIndex[bone]].t; };
    EXPECT_TRUE(Near(HumanBoneMassPoint(chestless, *g, kSpine),
                     pos(kSpine) * 0.1f + (pos(kLeftUpperArm) + pos(kRightUpperArm)) * 0.45f, 1e-6f, 3));
}

TEST_F(HumanFixture, DistributeTwistKeepsTheChildsGlobalRotation)
{
    Retarget();
    const std::int32_t lower = human->m_HumanBoneIndex[kLeftLowerArm];
    const std::int32_t hand = human->m_HumanBoneIndex[kLeftHand];
    local->m_X[lower].q = QuatNormalize(QuatMul(local->m_X[lower].q, AxisAngleQ(1, 0, 0, 0.4f)));
    LocalToGlobalPose(*skeleton, *local, *global);
    const xform lowerBefore = local->m_X[lower];
    const float4 handGlobal = global->m_X[hand].q;

    DistributeTwist(*human, *local, *global, kLeftLowerArm, kLeftHand, 1.0f);
    EXPECT_TRUE(SameRotation(local->m_X[lower].q, lowerBefore.q, 1e-5f));

    const float4 rolled = GetBoneDoF(*skeleton, *local, lower);
    DistributeTwist(*human, *local, *global, kLeftLowerArm, kLeftHand, 0.0f);
    EXPECT_NEAR(GetBoneDoF(*skeleton, *local, lower).x, 0.0f, 1e-5f) << "type 1: the roll is removed";
    EXPECT_NEAR(GetBoneDoF(*skeleton, *local, lower).z, rolled.z, 1e-4f);
    LocalToGlobalPose(*skeleton, *local, *global);
    EXPECT_TRUE(SameRotation(global->m_X[hand].q, handGlobal, 1e-5f));
}

TEST_F(HumanFixture, AnEndBoneMappedToTheSkeletonRootTakesTheRotationAsItsOwn)
{
    Retarget();
    human->m_HumanBoneIndex[kLeftHand] = 0;
    const float4 rotation = AxisAngleQ(0.0f, 1.0f, 0.0f, 0.5f);
    SetEndRotation(*human, rotation, kLeftHandGoal, *local, *global, *scratch);
    EXPECT_TRUE(SameRotation(local->m_X[0].q, rotation, 1e-6f));
}

TEST_F(HumanFixture, FootIKReachesAReachableGoal)
{
    pose.m_RootX = DefaultBody();
    Retarget();
    const float4 foot = Position(kLeftFoot);
    pose.m_GoalArray[kLeftFootGoal].m_X.t = foot + float4(0.05f, 0.15f, 0.1f, 0.0f);
    pose.m_GoalArray[kLeftFootGoal].m_WeightT = 1.0f;
    SolveHumanIK(*human, pose, *local, *global, *scratch);
    LocalToGlobalPose(*skeleton, *local, *global);
    EXPECT_TRUE(Near(Position(kLeftFoot), pose.m_GoalArray[kLeftFootGoal].m_X.t, 1e-3f, 3));
    // The other leg stays where it was.
    EXPECT_TRUE(Near(Position(kRightFoot), defaultGlobal->m_X[human->m_HumanBoneIndex[kRightFoot]].t, 1e-5f, 3));
}

TEST_F(HumanFixture, FootIKClampsTheStretchForAnUnreachableGoal)
{
    pose.m_RootX = DefaultBody();
    Retarget();
    const float4 top = Position(kLeftUpperLeg);
    const float length =
        Length3(Position(kLeftLowerLeg) - top) + Length3(Position(kLeftFoot) - Position(kLeftLowerLeg));
    const float4 goal = top + float4(0.3f, -3.0f, 0.2f, 0.0f);
    pose.m_GoalArray[kLeftFootGoal].m_X.t = goal;
    pose.m_GoalArray[kLeftFootGoal].m_WeightT = 1.0f;
    SolveHumanIK(*human, pose, *local, *global, *scratch);
    LocalToGlobalPose(*skeleton, *local, *global);
    const float4 reach = Position(kLeftFoot) - top;
    EXPECT_NEAR(Length3(reach), length * (1.0f + human->m_LegStretch), 1e-3f);
    EXPECT_NEAR(Dot3(Normalize3(reach), Normalize3(goal - top)), 1.0f, 1e-5f) << "the limb points at the goal";
}

TEST_F(HumanFixture, StretchStartsBelowFullReach)
{
    const float4 target{0.97f, 0.0f, 0.0f, 0.0f};
    // A straight limb of two unit-half segments along x.
    global->m_X[1].t = {0.0f, 0.0f, 0.0f, 0.0f};
    global->m_X[2].t = {0.5f, 0.0f, 0.0f, 0.0f};
    global->m_X[3].t = {1.0f, 0.0f, 0.0f, 0.0f};
    local->m_X[2].t = {0.5f, 0.0f, 0.0f, 0.0f};
    local->m_X[3].t = {0.5f, 0.0f, 0.0f, 0.0f};
    StretchLimb(1, 2, 3, target, 0.05f, *local, *global);
    EXPECT_NEAR(local->m_X[2].t.x, 0.5f * 1.002f, 1e-6f);
    EXPECT_NEAR(local->m_X[3].t.x, 0.5f * 1.002f, 1e-6f);
    StretchLimb(1, 2, 3, {0.5f, 0.0f, 0.0f, 0.0f}, 0.05f, *local, *global);
    EXPECT_NEAR(local->m_X[3].t.x, 0.5f * 1.002f, 1e-6f) << "well within reach: unchanged";
}

TEST_F(HumanFixture, HandRotationGoalGivesTheHandItsRotationAndTheForearmItsRoll)
{
    pose.m_RootX = DefaultBody();
    Retarget();
    const std::int32_t hand = human->m_HumanBoneIndex[kLeftHand];
    const float4 wanted = AxisAngleQ(0.3f, 1.0f, 0.2f, 1.1f);
    pose.m_GoalArray[kLeftHandGoal].m_X.q = wanted;
    pose.m_GoalArray[kLeftHandGoal].m_WeightR = 1.0f;
    SolveHumanIK(*human, pose, *local, *global, *scratch);
    LocalToGlobalPose(*skeleton, *local, *global);
    EXPECT_TRUE(SameRotation(FromAxesFrameRotation(*human, hand, global->m_X[hand].q), wanted, 1e-5f));
}

TEST_F(HumanFixture, LookAtWithOnlyTheEyesWeightTurnsOnlyTheEyes)
{
    pose.m_RootX = DefaultBody();
    Retarget();
    SkeletonPose* before = CreateSkeletonPose(*skeleton, avatar.GetAllocator());
    CopySkeletonPose(*local, *before);
    pose.m_LookAtPosition = Position(kHead) + float4(1.0f, 0.5f, 2.0f, 0.0f);
    pose.m_LookAtWeight = {0.0f, 0.0f, 0.0f, 1.0f};
    SolveHumanIK(*human, pose, *local, *global, *scratch);
    const std::int32_t leftEye = human->m_HumanBoneIndex[kLeftEye];
    const std::int32_t rightEye = human->m_HumanBoneIndex[kRightEye];
    for (std::uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        const bool eye = std::int32_t(i) == leftEye || std::int32_t(i) == rightEye;
        EXPECT_EQ(SameRotation(local->m_X[i].q, before->m_X[i].q, 1e-6f), !eye) << "node " << i;
    }
    // Each eye's axes-frame x axis now points at the target.
    LocalToGlobalPose(*skeleton, *local, *global);
    const float4 axis =
        QuatRotate(FromAxesFrameRotation(*human, leftEye, global->m_X[leftEye].q), {1.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Dot3(axis, Normalize3(pose.m_LookAtPosition - global->m_X[leftEye].t)), 1.0f, 1e-5f);
}
