/*
 * Tests humanoid clips from the sampled muscle pose up to feet IK, on clips whose curves are
 * simple enough to predict. The first helpers evaluate one clip directly at a chosen pair of times
 * and return its pose and motion, with a new sample cache for each call so that no result depends
 * on an earlier one. Other tests run a controller on a test avatar, then set foot goals by hand
 * and call FeetIK and the IK pass in that order. Positions of the body, feet and avatar are
 * compared after mirroring, foot spacing, stabilization, height adjustment and looping.
 */
#include "engine/animation/Float4.h"
#include "engine/animation/MuscleSpace.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/runtime/AvatarPass.h"
#include "engine/animation/runtime/ClipMotion.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestAnimator.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/animation/tests/support/TestAvatar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
// A humanoid walk: the body moves 1 m/s along x at height 1, a left-arm
// muscle and a left-foot goal offset are held.
ClipConstant* MakeWalk(kinemora::memory::Allocator& allocator)
{
    // Curves: RootT.x, RootT.y, RootQ.w, muscle 30, LeftFootT.x, LeftFootT.y
    std::vector<float> frames;
    // The 61 frames include both ends of the second. Along x the body advances by f / 60, so the
    // speed is 1 m/s.
    for (int f = 0; f <= 60; ++f)
        frames.insert(frames.end(), {f / 60.0f, 1.0f, 1.0f, 0.4f, 0.1f, -0.9f});
    ClipConstant* clip = MakeDenseClip(allocator, 6, frames, 60.0f);
    // Each entry maps a humanoid channel to a column of the frames above, so the numbers must
    // follow the order of the columns. Within a root or goal, offsets 0 to 2 are the position and
    // 3 to 6 the rotation.
    clip->m_IndexArray[kChannelRootFirst] = 0;
    clip->m_IndexArray[kChannelRootFirst + 1] = 1;
    clip->m_IndexArray[kChannelRootFirst + 6] = 2;
    clip->m_IndexArray[kChannelMuscleFirst + 30] = 3;
    clip->m_IndexArray[kChannelGoalFirst] = 4;
    clip->m_IndexArray[kChannelGoalFirst + 1] = 5;
    clip->m_StartX.t = {0, 1, 0, 0};
    clip->m_KeepOriginalPositionY = false;
    return clip;
}

struct Evaluated
{
    HumanPose pose;
    MotionRecord motion;
};

// Evaluates a clip at the current time with the previous time one frame earlier by default, so the
// motion delta covers a sixtieth of a second.
Evaluated Evaluate(const ClipConstant& clip, bool mirror, kinemora::memory::Allocator& allocator, float current = 0.5f,
                   float previous = 0.5f - 1.0f / 60.0f)
{
    ClipSampleCache* cache = CreateClipSampleCache(*clip.m_Clip, clip.m_Clip->GetCurveCount(), allocator);
    ClipMotionParams params{current, previous, 0, 1.0f, false, mirror, 0.0f};
    Evaluated e;
    ConstructHumanPose(e.pose);
    // Room for eight curves; the clips made here have at most six. A clip with more would need a
    // larger array.
    float values[8];
    float u;
    SampleClip(*clip.m_Clip, *cache, ComputeClipTime(clip, params, params.currentTime, u), values);
    // The previous frame goes into the motion record first, because EvaluateHumanClip needs it to
    // form the motion between the two times. Both calls share the cache that has just sampled the
    // current time.
    SamplePreviousHumanFrame(clip, params, e.motion, *cache);
    EvaluateHumanClip(clip, params, values, e.motion, e.pose, *cache);
    DestroyClipSampleCache(cache, allocator);
    return e;
}
} // namespace

TEST(HumanoidClip, PoseRelativeToTheMotionFrameAndItsMirror)
{
    kinemora::memory::ChainedAllocator allocator(1u << 14);
    ClipConstant* walk = MakeWalk(allocator);
    const Evaluated plain = Evaluate(*walk, false, allocator);
    EXPECT_NEAR(plain.motion.m_DX.t.x, 1.0f / 60.0f, 1e-5f) << "the motion follows the body";
    // Halfway through the clip the body has gone 0.5 m and is at height 1. The motion frame takes
    // both, which is why the root's offset from it is zero below.
    EXPECT_NEAR(plain.motion.m_MotionX.t.x, 0.5f, 1e-5f);
    EXPECT_NEAR(plain.motion.m_MotionX.t.y, 1.0f, 1e-5f);
    EXPECT_NEAR(plain.pose.m_RootX.t.x, 0.0f, 1e-5f) << "the root is relative to the motion frame";
    EXPECT_NEAR(plain.pose.m_RootX.t.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(plain.pose.m_DoFArray[30], 0.4f);
    EXPECT_NEAR(plain.pose.m_GoalArray[kLeftFootGoal].m_X.t.x, 0.1f, 1e-5f);

    const Evaluated mirrored = Evaluate(*walk, true, allocator);
    HumanPose expected = plain.pose;
    // Mirroring the plain pose afterwards must give the same muscles and goals as letting the
    // evaluation mirror the clip.
    MirrorHumanPose(expected);
    for (int m = 0; m < kMuscleCount; ++m)
        EXPECT_FLOAT_EQ(mirrored.pose.m_DoFArray[m], expected.m_DoFArray[m]) << m;
    for (int g = 0; g < kGoalCount; ++g)
        EXPECT_NEAR(mirrored.pose.m_GoalArray[g].m_X.t.x, expected.m_GoalArray[g].m_X.t.x, 1e-5f) << g;
    // The mirror flips x, so a step forward along x turns into an equal step back.
    EXPECT_NEAR(mirrored.motion.m_DX.t.x, -plain.motion.m_DX.t.x, 1e-6f);

    // The clip's own mirror flag and the leaf's cancel.
    walk->m_Mirror = true;
    const Evaluated twice = Evaluate(*walk, true, allocator);
    EXPECT_FLOAT_EQ(twice.pose.m_DoFArray[30], plain.pose.m_DoFArray[30]);
    EXPECT_NEAR(twice.motion.m_DX.t.x, plain.motion.m_DX.t.x, 1e-6f);
}

TEST(HumanoidClip, AControllerFramePlacesTheAvatarAndFeetIKHoldsAFootOnItsGoal)
{
    TestAnimator a;
    AvatarData avatarData;
    const AvatarConstant* avatar = BuildTestAvatar(avatarData);
    ControllerBuilder b(a.constants);
    ControllerConstant* controller = b.Controller({b.Layer(0)}, {b.Machine({b.State("Walk", b.Leaf(1), {})})}, {});
    a.Build(controller, avatar, {}, {{MakeWalk(a.constants), {}}});
    // Counted after Build, so only allocations made by the frames would change it.
    const std::uint32_t allocations = a.records.GetAllocationCount();
    for (int frame = 0; frame < 6; ++frame)
        a.Frame(1.0f / 60.0f);
    EXPECT_EQ(a.records.GetAllocationCount(), allocations) << "humanoid frames allocate nothing";
    EXPECT_NEAR(a.state->m_AvatarX.t.x, 6.0f / 60.0f, 1e-3f) << "root motion moves the avatar";
    ASSERT_NE(a.output->skeletonPose, nullptr);

    // Pin the left foot a little off its animated place and run the feet IK and the IK pass.
    const Human& human = *avatar->m_Human;
    const Skeleton& skeleton = *human.m_Skeleton;
    // These are references into the scratch that the IK pass works on. After the pass, local holds
    // the solved pose, and only global has to be computed again.
    SkeletonPose& local = *a.scratch->humanPoses[0];
    SkeletonPose& global = *a.scratch->humanPoses[1];
    local.m_X[0] = a.output->fullPose->m_RootX; // as the IK pass places the skeleton
    LocalToGlobalPose(skeleton, local, global);
    const std::int32_t foot = human.m_HumanBoneIndex[kLeftFoot];
    HumanGoal& goal = a.output->fullPose->m_GoalArray[kLeftFootGoal];
    // The offset is a few centimetres, so the leg can reach the goal; the fourth component stays
    // zero because only x, y and z are a position.
    goal.m_X.t = global.m_X[foot].t + float4{0.04f, 0.08f, 0.03f, 0.0f};
    goal.m_X.q = FromAxesFrameRotation(human, foot, global.m_X[foot].q); // goals hold bone-axes rotations
    // FeetIK comes before the IK pass because it sets the goal weights to 1, and the pass then
    // acts on them.
    FeetIK(1, *avatar, *a.input, *a.state, *a.scratch, *a.output);
    EXPECT_FLOAT_EQ(goal.m_WeightT, 1.0f);
    EXPECT_FLOAT_EQ(goal.m_WeightR, 1.0f);
    // The position goal alone: the core's rotation goal passes roll to the lower leg, which on this
    // rig's bone axes moves the foot a little.
    goal.m_WeightR = 0.0f;
    // Copied because goal refers to the output that the pass works on; the target has to be kept
    // apart from it.
    const float4 wanted = goal.m_X.t;
    SolveIKPass(*avatar, *a.input, *a.output, *a.state, *a.scratch, controller);
    LocalToGlobalPose(skeleton, local, global);
    EXPECT_NEAR(global.m_X[foot].t.x, wanted.x, 1e-3f);
    EXPECT_NEAR(global.m_X[foot].t.y, wanted.y, 1e-3f);
    EXPECT_NEAR(global.m_X[foot].t.z, wanted.z, 1e-3f);
    EXPECT_NEAR(a.state->m_LeftFootX.t.y, wanted.y, 1e-6f) << "the foot is remembered for the next frame";
    // The pass clears the weight when it is done, so a later frame without feet IK does not pull
    // the foot to an old goal.
    EXPECT_EQ(goal.m_WeightT, 0.0f) << "IK weights never carry over";
}

TEST(HumanoidClip, FeetSpacingAndStabilization)
{
    TestAnimator a;
    AvatarData avatarData;
    AvatarConstant* avatar = BuildTestAvatar(avatarData);
    avatar->m_Human->m_Scale = 2.0f;
    avatar->m_Human->m_FeetSpacing = 0.1f;
    ControllerBuilder b(a.constants);
    ControllerConstant* controller = b.Controller({b.Layer(0)}, {b.Machine({b.State("Walk", b.Leaf(1), {})})}, {});
    a.Build(controller, avatar, {}, {{MakeWalk(a.constants), {}}});
    HumanGoal& left = a.output->fullPose->m_GoalArray[kLeftFootGoal];
    HumanGoal& right = a.output->fullPose->m_GoalArray[kRightFootGoal];
    // Both feet start at the origin, so the results are the spacing alone: scale 2 times 0.1 gives
    // 0.2, to the negative side of z for the left foot and the positive side for the right.
    left.m_X = right.m_X = XformIdentity();
    FeetIK(1, *avatar, *a.input, *a.state, *a.scratch, *a.output);
    FeetIK(0, *avatar, *a.input, *a.state, *a.scratch, *a.output);
    EXPECT_NEAR(left.m_X.t.z, -0.2f, 1e-6f);
    EXPECT_NEAR(right.m_X.t.z, 0.2f, 1e-6f);

    // Stabilized: a slow foot stays planted, a faster one follows at its speed.
    avatar->m_Human->m_FeetSpacing = 0.0f;
    a.input->stabilizeFeet = true;
    a.input->deltaTime = 0.1f;
    // The state is made to look like one that has already run a frame: the first-evaluation flag
    // is off, the left foot is remembered at the origin, and the predicted avatar placement equals
    // the current one, so the avatar's own movement adds nothing.
    a.state->m_FirstEval = false;
    a.state->m_LeftFootX = XformIdentity();
    a.scratch->predictedAvatarX = a.state->m_AvatarX;
    struct Case
    {
        // The goal lies 0.05 m from the remembered foot. A speed of 0.05 leaves it planted at 0,
        // although speed times time would be 0.005. At 0.3 it may move 0.3 * 0.1 = 0.03, and at
        // 0.5 it covers the whole 0.05.
        float speed, expected;
    } cases[] = {{0.05f, 0.0f}, {0.3f, 0.03f}, {0.5f, 0.05f}};
    for (const Case& c : cases)
    {
        // FeetIK writes its result into the goal, so the goal is set again for each case. The
        // remembered foot is not, since the expected values all count from the origin.
        left.m_X = XformIdentity();
        left.m_X.t = {0.05f, 0, 0, 0};
        a.scratch->footSpeeds = {c.speed, 0, 0, 0};
        FeetIK(1, *avatar, *a.input, *a.state, *a.scratch, *a.output);
        EXPECT_NEAR(left.m_X.t.x, c.expected, 1e-6f) << c.speed;
    }
}

TEST(HumanoidClip, HeightFromFeetTakesTheLowestOfTheBodyAndItsFeet)
{
    kinemora::memory::ChainedAllocator allocator(1u << 14);
    struct Case
    {
        // The goals are relative to the body, so in the first case the left foot is at 1.025 -
        // 0.062 = 0.963, lower than the body, and sets the height.
        float leftY, rightY; // the feet's goals below (negative) or above the body
        float height;
    } cases[] = {
        {0.963f - 1.025f, 0.05f, 0.963f}, // the lower foot sets the height
        {0.04f, 0.02f, 1.025f},           // feet above the body leave the body's height
    };
    for (const Case& c : cases)
    {
        // Curves: RootT.y, RootQ.w, LeftFootT.y, RightFootT.y, all held.
        std::vector<float> frames;
        for (int f = 0; f <= 60; ++f)
            frames.insert(frames.end(), {1.025f, 1.0f, c.leftY, c.rightY});
        ClipConstant* clip = MakeDenseClip(allocator, 4, frames, 60.0f);
        clip->m_IndexArray[kChannelRootFirst + 1] = 0;
        clip->m_IndexArray[kChannelRootFirst + 6] = 1;
        clip->m_IndexArray[kChannelGoalFirst + 1] = 2;
        // A goal takes seven channels, so adding 7 steps from the left foot to the right one, and
        // 1 more picks its y.
        clip->m_IndexArray[kChannelGoalFirst + 7 + 1] = 3;
        clip->m_StartX.t = {0, 1.025f, 0, 0};
        // The feet's stored start positions repeat the held curve values, as does the body's, so
        // start and sample agree.
        clip->m_LeftFootStartX.t = {0, c.leftY, 0, 0};
        clip->m_RightFootStartX.t = {0, c.rightY, 0, 0};
        clip->m_KeepOriginalPositionY = false;
        clip->m_HeightFromFeet = true;
        const Evaluated e = Evaluate(*clip, false, allocator);
        EXPECT_NEAR(e.motion.m_MotionX.t.y, c.height, 1e-5f) << c.leftY;
        EXPECT_NEAR(e.motion.m_DX.t.y, 0.0f, 1e-5f) << "a held height does not move";
        // The same clip with the flag off returns to the body's height, which shows that the flag
        // alone made the difference.
        clip->m_HeightFromFeet = false;
        EXPECT_NEAR(Evaluate(*clip, false, allocator).motion.m_MotionX.t.y, 1.025f, 1e-5f);
    }
}

TEST(HumanoidClip, ALoopBlendedCycleMeetsItsStartWithoutAJump)
{
    kinemora::memory::ChainedAllocator allocator(1u << 15);
    // One second: the body walks 1 m along x and rises 0.1 m, muscle 30 goes
    // from 0 to 0.3 and the left foot's goal from 0 to 0.2 along x, both
    // swinging on the way; the cycle's deltas bring each back to its start.
    // Curves: RootT.x, RootT.y, RootQ.w, muscle 30, LeftFootT.x, LeftFootQ.w
    std::vector<float> frames;
    for (int f = 0; f <= 60; ++f)
    {
        // The swing is zero at u = 0, 0.5 and 1, so it leaves the ends and the middle of the cycle
        // unchanged while making the steps between uneven.
        const float u = f / 60.0f, swing = 0.05f * std::sin(6.2831853f * u);
        frames.insert(frames.end(), {u, 1.0f + 0.1f * u, 1.0f, 0.3f * u + swing, 0.2f * u + swing, 1.0f});
    }
    ClipConstant* clip = MakeDenseClip(allocator, 6, frames, 60.0f);
    clip->m_IndexArray[kChannelRootFirst] = 0;
    clip->m_IndexArray[kChannelRootFirst + 1] = 1;
    clip->m_IndexArray[kChannelRootFirst + 6] = 2;
    clip->m_IndexArray[kChannelMuscleFirst + 30] = 3;
    clip->m_IndexArray[kChannelGoalFirst] = 4;
    clip->m_IndexArray[kChannelGoalFirst + 6] = 5;
    clip->m_StartX.t = {0, 1, 0, 0};
    clip->m_KeepOriginalPositionY = false;
    clip->m_LoopTime = true;
    // Each delta is the start value minus the end value: 0 - 1 and 1 - 1.1 for the body, 0 - 0.3
    // for the muscle and 0 - 0.2 for the foot.
    clip->m_DeltaPose.m_RootX.t = {-1.0f, -0.1f, 0, 0};
    clip->m_DeltaPose.m_DoFArray[30] = -0.3f;
    clip->m_DeltaPose.m_GoalArray[kLeftFootGoal].m_X.t = {-0.2f, 0, 0, 0};

    // The change of the pose between two frames: muscle, relative body and left foot.
    const auto step = [](const Evaluated& a, const Evaluated& b)
    {
        // Sums the size of the muscle change and the lengths of the body and foot changes, so a
        // jump in one of them is enough to raise the result.
        const float4 root = a.pose.m_RootX.t - b.pose.m_RootX.t;
        const float4 foot = a.pose.m_GoalArray[kLeftFootGoal].m_X.t - b.pose.m_GoalArray[kLeftFootGoal].m_X.t;
        return std::fabs(a.pose.m_DoFArray[30] - b.pose.m_DoFArray[30]) + std::sqrt(Dot4(root, root)) +
               std::sqrt(Dot4(foot, foot));
    };
    const float frame = 1.0f / 60.0f;
    for (const bool blend : {false, true})
    {
        clip->m_LoopBlend = blend;
        // Three neighbouring frames at the end of the cycle: 58/60, 59/60 and 60/60, the last of
        // which wraps to u = 0 because the clip loops. Each gets the frame before it as its
        // previous time.
        const Evaluated before = Evaluate(*clip, false, allocator, 1.0f - 2 * frame, 1.0f - 3 * frame);
        const Evaluated last = Evaluate(*clip, false, allocator, 1.0f - frame, 1.0f - 2 * frame);
        const Evaluated wrapped = Evaluate(*clip, false, allocator, 1.0f, 1.0f - frame);
        // One step lies inside the cycle and the other crosses its end. Comparing the two needs no
        // fixed limit for how far the pose may move in a frame.
        const float inside = step(before, last), across = step(last, wrapped);
        if (blend)
            EXPECT_LT(across, 1.5f * inside) << "the loop is no larger a step than any other frame";
        else
            EXPECT_GT(across, 10.0f * inside) << "without the blend the cycle pops back";
        EXPECT_NEAR(wrapped.pose.m_DoFArray[30], 0.0f, 1e-5f) << "u = 0 leaves the pose as sampled";
    }
    // The loop above ended with blending on, and this check relies on it. At u = 0.5 the muscle
    // samples 0.15 with no swing, and half of the delta, -0.15, brings it to zero.
    const Evaluated half = Evaluate(*clip, false, allocator, 0.5f, 0.5f - frame);
    EXPECT_NEAR(half.pose.m_DoFArray[30], 0.15f - 0.15f, 1e-5f) << "half of the delta at half the cycle";
}
