/*
 * Tests a controller that borrows the state machine of a base controller and swaps clips through a
 * table of pairs. The fixture sets the rider's controller as base and supplies a faster
 * replacement clip, and the tests fill the table and look at the motion, the effective clip list,
 * the number of binding builds and the behaviour without a base. Change messages sent by the clips
 * drive the rebuild checks.
 */
#include "engine/animation/animator/tests/RiderFixture.h"
#include "engine/animation/controller/AnimatorOverrideController.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/messages/EngineMessages.h"

namespace Orvex
{
namespace
{
class AnimatorOverrideControllerTest : public animation_test::RiderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because it creates the rider controller used as base
        // below.
        RiderFixture::SetUp();
        // The clip moves x from 0 to 4 in one second, twice as fast as the rider's own run clip,
        // so the two can be told apart by distance.
        m_Sprint = &animation_test::NewMoveClip("Sprint", 0.0f, 4.0f);
        m_Override = ProduceObject<AnimatorOverrideController>();
        m_Override->Reset();
        m_Override->SetBaseController(m_Rider.controller);
    }
    void TearDown() override
    {
        RiderFixture::TearDown();
        // The override goes before the clip that its table may still name.
        DestroySingleObject(m_Override);
        DestroySingleObject(m_Sprint);
    }

    AnimationClip* m_Sprint = nullptr;
    AnimatorOverrideController* m_Override = nullptr;
};
} // namespace

TEST_F(AnimatorOverrideControllerTest, TheControllerPlaysTheReplacementClipInTheBaseStateMachine)
{
    // A pair holds the clip of the base first and its replacement second.
    m_Override->GetClips() = {{m_Rider.run, m_Sprint}};
    Animator& animator = AddAnimator(*m_Root, *m_Override);
    ASSERT_TRUE(animator.IsValid());
    animator.SetBool(Animator::StringToHash("Run"), true);
    // Two frames bring the state machine from Idle into Run before the distance is measured.
    Frame(animator, 0.25f);
    Frame(animator, 0.25f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Run")) << "the base controller's states";
    const float before = HipsX();
    Frame(animator, 0.25f);
    // 0.25 s at 4 units a second gives 1.0; the base clip would give 0.5.
    EXPECT_NEAR(HipsX() - before, 1.0f, 1e-4f) << "the sprint clip: four units a second";
}

TEST_F(AnimatorOverrideControllerTest, TheEffectiveClipListAppliesTheFirstUsableEntry)
{
    AnimationClip& other = animation_test::NewMoveClip("Other", 0.0f, 1.0f);
    struct Case
    {
        const char* what;
        std::vector<AnimationClipOverride> table;
        AnimationClip* expectedRun;
    };
    // The base has two clips, idle at index 0 and run at index 1, and only the second is expected
    // to vary.
    const Case cases[] = {
        {"no entry", {}, m_Rider.run},
        {"first of two entries wins", {{m_Rider.run, m_Sprint}, {m_Rider.run, &other}}, m_Sprint},
        {"an override without clip keeps the base clip", {{m_Rider.run, nullptr}}, m_Rider.run},
        {"an entry for a clip the base does not play is ignored", {{&other, m_Sprint}}, m_Rider.run},
    };
    for (const Case& c : cases)
    {
        m_Override->GetClips() = c.table;
        const std::vector<PPtr<AnimationClip>> clips = m_Override->GetAnimationClips();
        ASSERT_EQ(clips.size(), 2u) << c.what;
        EXPECT_EQ(clips[0].Get(), m_Rider.idle) << c.what;
        EXPECT_EQ(clips[1].Get(), c.expectedRun) << c.what;
    }
    DestroySingleObject(&other);
}

TEST_F(AnimatorOverrideControllerTest, BindingsAreBuiltOnceUntilTheBaseOrAClipInUseChanges)
{
    // The builds counted here are 1 for the first two requests together, 2 after the run clip's
    // message and 3 after the sprint's.
    m_Override->GetClips() = {{m_Rider.run, m_Sprint}};
    ASSERT_NE(m_Override->GetAnimationSetBindings(), nullptr);
    m_Override->GetAnimationSetBindings();
    EXPECT_EQ(m_Override->GetBuildCount(), 1);

    // The override clip is listened to, the clip it replaces is not.
    m_Rider.run->NotifyUsers(kDidModifyMotion);
    m_Override->GetAnimationSetBindings();
    m_Sprint->NotifyUsers(kDidModifyMotion);
    m_Override->GetAnimationSetBindings();
    EXPECT_EQ(m_Override->GetBuildCount(), 3) << "the base controller forwards its clip's change; the sprint is ours";

    // An animator playing the override rebuilds its records after a change.
    Animator& animator = AddAnimator(*m_Root, *m_Override);
    ASSERT_TRUE(animator.IsValid());
    m_Sprint->NotifyUsers(kDidModifyMotion);
    // The message releases the records at once, and the next frame builds them again.
    EXPECT_FALSE(animator.IsValid());
    Frame(animator, 0.1f);
    EXPECT_TRUE(animator.IsValid());
}

TEST_F(AnimatorOverrideControllerTest, WithoutBaseControllerTheTableEmptiesAndNothingIsBound)
{
    // The table is filled before the base is taken away, so finding it empty afterwards shows that
    // it was cleared.
    m_Override->GetClips() = {{m_Rider.run, m_Sprint}};
    m_Override->SetBaseController(nullptr);
    EXPECT_EQ(m_Override->GetControllerConstant(), nullptr);
    EXPECT_EQ(m_Override->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(m_Override->GetClips().empty());
    EXPECT_EQ(m_Override->StringFromID(Animator::StringToHash("Run")), "");
}

} // namespace Orvex
