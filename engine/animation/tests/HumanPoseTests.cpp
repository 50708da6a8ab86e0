#include "engine/animation/Hand.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/tests/AnimationTestMath.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
HumanPose RandomPose(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    HumanPose pose;
    ConstructHumanPose(pose);
    auto randomX = [&]
    {
        xform x;
        x.t = {u(random), u(random), u(random), 0.0f};
        x.q = QuatNormalize({u(random), u(random), u(random), u(random)});
        return x;
    };
    pose.m_RootX = randomX();
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_X = randomX();
        goal.m_WeightT = 0.25f;
    }
    for (float& m : pose.m_DoFArray)
        m = u(random);
    for (int i = 0; i < kFingerValueCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = u(random);
        pose.m_RightHandPose.m_DoFArray[i] = u(random);
    }
    return pose;
}

void ExpectSamePose(const HumanPose& a, const HumanPose& b, float tolerance)
{
    EXPECT_TRUE(NearXform(a.m_RootX, b.m_RootX, tolerance));
    for (int g = 0; g < kGoalCount; ++g)
        EXPECT_TRUE(NearXform(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X, tolerance)) << "goal " << g;
    for (int i = 0; i < kMuscleCount; ++i)
        EXPECT_NEAR(a.m_DoFArray[i], b.m_DoFArray[i], tolerance) << "muscle " << i;
    for (int i = 0; i < kFingerValueCount; ++i)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i], tolerance);
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i], tolerance);
    }
}
} // namespace

TEST(HumanPose, MirrorTwiceGivesThePoseBack)
{
    const HumanPose original = RandomPose(1);
    HumanPose pose = original;
    MirrorHumanPose(pose);
    EXPECT_EQ(pose.m_DoFArray[18], original.m_DoFArray[26]);
    EXPECT_EQ(pose.m_DoFArray[1], -original.m_DoFArray[1]);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], original.m_RightHandPose.m_DoFArray[3]);
    EXPECT_EQ(pose.m_RootX.t.x, -original.m_RootX.t.x);
    MirrorHumanPose(pose);
    ExpectSamePose(pose, original, 1e-6f);
    EXPECT_EQ(pose.m_GoalArray[1].m_WeightT, original.m_GoalArray[1].m_WeightT);
}

TEST(HumanPose, BlendOfOppositeSignedRotationsKeepsTheRotation)
{
    HumanPose a, b;
    ConstructHumanPose(a);
    ConstructHumanPose(b);
    a.m_RootX.q = QuatNormalize({0.3f, 0.1f, 0.0f, 0.9f});
    b.m_RootX.q = -a.m_RootX.q;
    a.m_DoFArray[5] = 1.0f;
    b.m_DoFArray[5] = 0.0f;
    const HumanPose* poses[2] = {&a, &b};
    const float weights[2] = {0.5f, 0.5f};
    HumanPose out;
    ConstructHumanPose(out);
    BlendHumanPoses(out, poses, weights, 2);
    EXPECT_TRUE(SameRotation(out.m_RootX.q, a.m_RootX.q, 1e-6f));
    EXPECT_FLOAT_EQ(out.m_DoFArray[5], 0.5f);

    xform lerped;
    LerpXform(lerped, a.m_RootX, b.m_RootX, float4(0.5f));
    EXPECT_TRUE(SameRotation(lerped.q, a.m_RootX.q, 1e-6f));
}

TEST(HumanPose, OverrideUsesTheWeightAndTheMask)
{
    const HumanPose source = RandomPose(2);
    HumanPose destination;
    ConstructHumanPose(destination);
    HumanPoseMask mask;
    mask.Set(kMaskFirstMuscleBit + 4, true);
    OverrideHumanPose(destination, source, 0.0f, mask);
    EXPECT_EQ(destination.m_DoFArray[4], 0.0f);
    OverrideHumanPose(destination, source, 1.0f, mask);
    EXPECT_EQ(destination.m_DoFArray[4], source.m_DoFArray[4]);
    EXPECT_EQ(destination.m_DoFArray[5], 0.0f);
    EXPECT_EQ(destination.m_RootX, xform());
}

TEST(HumanPose, MaskedCopyResetsWhatTheMaskLeavesOut)
{
    const HumanPose source = RandomPose(3);
    HumanPose full, partial;
    ConstructHumanPose(full);
    ConstructHumanPose(partial);
    HumanPoseMask mask;
    SetFullHumanPoseMask(mask);
    CopyHumanPoseMasked(full, source, mask);
    ExpectSamePose(full, source, 0.0f);
    mask.Set(54, false);
    CopyHumanPoseMasked(partial, source, mask);
    EXPECT_EQ(partial.m_GoalArray[1].m_X, xform());
    EXPECT_EQ(partial.m_GoalArray[0].m_X, source.m_GoalArray[0].m_X);
    EXPECT_TRUE(MaskHasAllLegMuscles(mask));
    mask.Set(20, false);
    EXPECT_FALSE(MaskHasAllLegMuscles(mask));
}

TEST(HumanPose, SubtractingAPoseFromItselfGivesIdentityAndZero)
{
    const HumanPose pose = RandomPose(4);
    HumanPose out = pose;
    SubtractHumanPose(out, pose, pose);
    EXPECT_TRUE(NearXform(out.m_RootX, xform(), 1e-6f));
    EXPECT_TRUE(NearXform(out.m_GoalArray[2].m_X, xform(), 1e-6f));
    EXPECT_EQ(out.m_DoFArray[17], 0.0f);

    ScaleHumanPose(out, pose, 0.0f);
    EXPECT_TRUE(NearXform(out.m_RootX, xform(), 1e-6f));
    EXPECT_EQ(out.m_DoFArray[3], 0.0f);
}

TEST(HumanPose, AddingADifferenceGivesTheOriginalBack)
{
    const HumanPose a = RandomPose(5), b = RandomPose(6);
    HumanPose difference, sum;
    ConstructHumanPose(difference);
    ConstructHumanPose(sum);
    SubtractHumanPose(difference, a, b);
    AddHumanPose(sum, b, difference);
    ExpectSamePose(sum, a, 1e-5f);
}

TEST(HumanPose, FoldingMovesTheMusclesOfMissingBones)
{
    Human human;
    for (int b = 0; b < kHumanBoneCount; ++b)
        human.m_HumanBoneIndex[b] = b;
    HumanPose pose = RandomPose(7);
    const HumanPose original = pose;
    FoldMissingBoneMuscles(human, pose);
    ExpectSamePose(pose, original, 0.0f);

    human.m_HumanBoneIndex[kNeck] = -1;
    human.m_HumanBoneIndex[kLeftShoulder] = -1;
    FoldMissingBoneMuscles(human, pose);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[9], original.m_DoFArray[9] + original.m_DoFArray[6]);
    EXPECT_EQ(pose.m_DoFArray[6], 0.0f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[36], original.m_DoFArray[36] + 0.15f * original.m_DoFArray[34]);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[37], original.m_DoFArray[37] + 0.28125f * original.m_DoFArray[35]);
    EXPECT_EQ(pose.m_DoFArray[34], 0.0f);
    EXPECT_EQ(pose.m_DoFArray[43], original.m_DoFArray[43]);
}

TEST(HumanPose, WeightXformKeepsOnlyWhatTheWeightAllows)
{
    xform x;
    x.t = {1.0f, 2.0f, 3.0f, 0.0f};
    x.q = QuatNormalize({0.2f, 0.3f, 0.1f, 0.9f});
    x.s = {2.0f, 2.0f, 2.0f, 1.0f};
    xform out;
    WeightXform(out, x, float4(0.0f));
    EXPECT_TRUE(NearXform(out, xform(), 1e-6f));
    WeightXform(out, x, float4(1.0f));
    EXPECT_TRUE(Near(out.t, x.t, 0.0f, 3));
    EXPECT_TRUE(SameRotation(out.q, x.q, 1e-6f));
    EXPECT_TRUE(Near(out.s, float4(1.0f), 0.0f));
}
