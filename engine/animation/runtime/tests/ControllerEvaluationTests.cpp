/*
 * Runs whole controllers frame by frame through TestAnimator and checks the blended values, the
 * state machine's state, the root motion and the memory records. A test builds a controller and
 * its clips in the animator's constants allocator, hands them to Build, sets parameters and then
 * calls Frame with a time step. The clips hold constant or evenly moving values, so each expected
 * output can be worked out by hand from the weights. State carries over from frame to frame, which
 * makes the number and order of the Frame calls part of each test.
 */
#include "engine/animation/runtime/ControllerEvaluation.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestAnimator.h"
#include "engine/animation/runtime/tests/support/TestController.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
// Clips 1, 2, 3 hold the float value 1, 2, 3 over one second.
std::vector<TestClip> ValueClips(kinemora::memory::Allocator& allocator, std::initializer_list<float> values)
{
    std::vector<TestClip> clips;
    for (float v : values)
    {
        TestClip clip{MakeConstantClip(allocator, {v}), {}};
        // The clip's only curve drives the first float value, the one that Output reads.
        clip.curves[kBoundFloat] = {0};
        clips.push_back(clip);
    }
    return clips;
}

float Output(TestAnimator& a)
{
    return a.output->values->m_FloatValues[0];
}
} // namespace

TEST(ControllerEvaluation, BoolConditionStartsATransitionThatBlendsOverItsDuration)
{
    TestAnimator a;
    AvatarConstant* avatar = a.constants.Construct<AvatarConstant>();
    a.Build(BuildTwoStateController(a.constants), avatar, {kValueFloat}, ValueClips(a.constants, {1, 2, 3}));
    const float dt = 0.05f;
    // A few frames without a parameter set show that Idle stays put by itself.
    for (int i = 0; i < 3; ++i)
        a.Frame(dt);
    EXPECT_FLOAT_EQ(Output(a), 1.0f) << "Idle plays clip 1";
    EXPECT_FALSE(a.Machine(0).m_InTransition);

    // Taken after the first frames, so the count covers the transition as well as plain playback.
    const std::uint32_t allocations = a.records.GetAllocationCount();
    a.SetParameter("Run", 1);
    // Move blends clips 2 and 3 at Speed 0.25: 2.25. The transition lasts 0.25 of Idle's one second.
    const float move = 0.75f * 2.0f + 0.25f * 3.0f;
    for (int frame = 1; frame <= 5; ++frame)
    {
        a.Frame(dt);
        // Each frame adds 0.05 / 0.25 = 0.2 of weight. Frame 1 gives 0.8 * 1 + 0.2 * 2.25 = 1.25,
        // and frame 5 reaches the full weight and ends the transition at once.
        const float w = std::min(1.0f, frame * dt / 0.25f);
        EXPECT_NEAR(Output(a), (1 - w) * 1.0f + w * move, 1e-4f) << "frame " << frame;
    }
    EXPECT_FALSE(a.Machine(0).m_InTransition);
    EXPECT_EQ(a.Machine(0).m_CurrentStateIndex, 1u);
    a.Frame(dt);
    EXPECT_NEAR(Output(a), move, 1e-5f);
    EXPECT_EQ(a.records.GetAllocationCount(), allocations) << "evaluating frames allocates nothing";
}

TEST(ControllerEvaluation, ATriggerIsConsumedOnce)
{
    TestAnimator a;
    AvatarConstant* avatar = a.constants.Construct<AvatarConstant>();
    a.Build(BuildTwoStateController(a.constants), avatar, {kValueFloat}, ValueClips(a.constants, {1, 2, 3}));
    a.SetParameter("Run", 1);
    // Ten frames make half a second, twice the length of the transition, so Move is reached before
    // the trigger is set.
    for (int i = 0; i < 10; ++i)
        a.Frame(0.05f);
    ASSERT_EQ(a.Machine(0).m_CurrentStateIndex, 1u);
    // Run has to be cleared first, or Idle would start towards Move again and the later checks on
    // Idle would fail.
    a.SetParameter("Run", 0);
    a.SetParameter("Jump", 1);
    a.Frame(0.05f); // Move -> Idle, duration 0: completes at once and consumes the trigger
    EXPECT_EQ(a.Machine(0).m_CurrentStateIndex, 0u);
    // A parameter's position in the controller is not its position in the bool array; m_Index
    // gives the slot.
    const std::uint32_t jump = a.controller->m_Values->m_ValueArray[2].m_Index;
    EXPECT_FALSE(a.Parameters().m_BoolValues[jump]) << "the trigger was consumed";
    for (int i = 0; i < 5; ++i)
        a.Frame(0.05f);
    EXPECT_EQ(a.Machine(0).m_CurrentStateIndex, 0u) << "a consumed trigger fires nothing more";
    EXPECT_FLOAT_EQ(Output(a), 1.0f);
}

TEST(ControllerEvaluation, OverrideAndAdditiveLayersWithWeightsAndMasks)
{
    // Override moves from the base towards the layer by its weight: at 0.5, 1 becomes 3 and 10
    // becomes 15. Additive adds the weighted difference from the first frame: at 0.5, 1 + 0.5 * (5
    // - 4) = 1.5 and 10 + 0.5 * (20 - 18) = 11. A masked value keeps the base's 10 whatever the
    // weight.
    struct Case
    {
        std::int32_t mode;
        float weight;
        bool maskSecondValue;
        float expected0, expected1;
    } cases[] = {
        // Base clip: (1, 10). Layer clip: (5, 20), its first frame equals its values.
        {kLayerOverride, 1.0f, false, 5.0f, 20.0f},
        {kLayerOverride, 0.5f, false, 3.0f, 15.0f},
        {kLayerOverride, 0.5f, true, 3.0f, 10.0f},
        // Additive takes the clip relative to its first frame: start (4, 18) -> delta (1, 2).
        {kLayerAdditive, 0.5f, false, 1.5f, 11.0f},
        {kLayerAdditive, 1.0f, true, 2.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        TestAnimator a;
        ControllerBuilder b(a.constants);
        StateConstant* base = b.State("Base", b.Leaf(1), {});
        StateConstant* top = b.State("Top", b.Leaf(2), {});
        ControllerConstant* controller =
            b.Controller({b.Layer(0), b.Layer(1, c.weight, c.mode)}, {b.Machine({base}), b.Machine({top})}, {});
        AvatarConstant* avatar = a.constants.Construct<AvatarConstant>();
        std::vector<TestClip> clips{{MakeConstantClip(a.constants, {1, 10}), {}},
                                    {MakeConstantClip(a.constants, {5, 20}), {}}};
        clips[0].curves[kBoundFloat] = {0, 1};
        clips[1].curves[kBoundFloat] = {0, 1};
        ClipValueDelta* deltas = a.constants.ConstructArray<ClipValueDelta>(2);
        // The override cases carry these deltas too, and their expected values show that only the
        // additive mode uses them.
        deltas[0] = {4, 4};
        deltas[1] = {18, 18};
        const_cast<ClipConstant*>(clips[1].constant)->m_ValueArrayDelta = deltas;
        const_cast<ClipConstant*>(clips[1].constant)->m_ValueArrayDeltaCount = 2;
        a.Build(controller, avatar, {kValueFloat, kValueFloat}, clips);
        // The masks belong to the set that Build creates, so the change must come after Build and
        // before the first frame.
        if (c.maskSecondValue)
            a.set->layerMasks[1]->m_FloatValues[1] = false;
        a.Frame(0.1f);
        EXPECT_NEAR(a.output->values->m_FloatValues[0], c.expected0, 1e-5f) << c.mode << " " << c.weight;
        EXPECT_NEAR(a.output->values->m_FloatValues[1], c.expected1, 1e-5f) << c.mode << " " << c.weight;
    }
}

TEST(ControllerEvaluation, GenericRootMotionOfAClipMovingOneMetrePerSecond)
{
    TestAnimator a;
    ControllerBuilder b(a.constants);
    ControllerConstant* controller = b.Controller({b.Layer(0)}, {b.Machine({b.State("Walk", b.Leaf(1), {})})}, {});
    AvatarConstant* avatar = a.constants.Construct<AvatarConstant>();
    avatar->m_RootMotionBoneIndex = 0;
    // MotionT.x from 0 to 2 over two seconds, sampled at 60 frames per second; MotionQ.w 1.
    std::vector<float> frames;
    // The loop includes frame 120, so the 121 samples span the full two seconds.
    for (int f = 0; f <= 120; ++f)
    {
        frames.push_back(f / 60.0f);
        frames.push_back(1.0f);
    }
    ClipConstant* walk = MakeDenseClip(a.constants, 2, frames, 60.0f);
    // A motion takes seven channels, three for position and four for rotation, so offset 0 is
    // position x and offset 6 is the rotation's w. A w of 1 with the rest at zero means no
    // rotation.
    walk->m_IndexArray[kChannelMotionFirst] = 0;
    walk->m_IndexArray[kChannelMotionFirst + 6] = 1;
    // Matches the last sampled position, so the clip's stored end agrees with its curve.
    walk->m_MotionStopX.t = {2, 0, 0, 0};
    a.Build(controller, avatar, {}, {{walk, {}}});
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        a.Frame(dt);
        EXPECT_NEAR(a.output->motion->m_DX.t.x, dt, 1e-5f) << frame;
        EXPECT_NEAR(a.output->motion->m_DX.t.z, 0.0f, 1e-6f);
    }
    // The avatar adds up the steps of the frames: 30 * 1/60 = 0.5 m.
    EXPECT_NEAR(a.state->m_AvatarX.t.x, 30 * dt, 1e-4f);
}

TEST(ControllerEvaluation, RecordsAreReleasedAndNothingIsLeftBehind)
{
    TestAnimator a;
    AvatarConstant* avatar = a.constants.Construct<AvatarConstant>();
    a.Build(BuildTwoStateController(a.constants), avatar, {kValueFloat}, ValueClips(a.constants, {1, 2, 3}));
    // Without live records here, the zero after Release would prove nothing.
    EXPECT_GT(a.records.GetLiveCount(), 0);
    a.Frame(0.1f);
    a.Release();
    EXPECT_EQ(a.records.GetLiveCount(), 0);
}
