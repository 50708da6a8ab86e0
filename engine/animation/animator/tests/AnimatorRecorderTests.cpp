/*
 * Tests recording and playback, first through a running Animator and then on a bare
 * AvatarPlayback. The animator test records eight frames, walks them back with a negative speed
 * and returns to normal running. The second test covers recording without storage, the ring that
 * drops old frames, and the search for a frame by time.
 */
#include "engine/animation/animator/AvatarPlayback.h"
#include "engine/animation/animator/tests/RiderFixture.h"
#include "engine/animation/runtime/RuntimeRecords.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <vector>

namespace Orvex
{
namespace
{
class AnimatorRecorderTest : public animation_test::RiderFixture
{
protected:
    void SetUp() override
    {
        RiderFixture::SetUp();
        m_Animator = &AddAnimator(*m_Root, *m_Controller);
    }
    // Hides the fixture's two-argument Frame, which is why the base is named in the call.
    void Frame(float delta) { RiderFixture::Frame(*m_Animator, delta); }

    Animator* m_Animator = nullptr;
};
} // namespace

TEST_F(AnimatorRecorderTest, RecordsFramesAndPlaysThemBackBackwards)
{
    // Run is set before recording starts, so x changes between frames and a wrong frame would
    // show.
    m_Animator->SetBool(Animator::StringToHash("Run"), true);
    m_Animator->StartRecording(0);
    constexpr int kFrames = 8;
    std::vector<float> recorded;
    for (int f = 0; f < kFrames; ++f)
    {
        Frame(0.1f);
        recorded.push_back(HipsX());
    }
    const AvatarPlayback& playback = m_Animator->GetPlayback();
    ASSERT_EQ(playback.GetFrameCount(), kFrames);
    EXPECT_FLOAT_EQ(playback.FirstTime(), 0.0f);
    // The first frame is stamped 0 rather than 0.1, so eight frames end at 7 * 0.1 = 0.7.
    EXPECT_NEAR(playback.LastTime(), 0.7f, 1e-5f);

    // Negative speed while recording walks the recorded frames backwards.
    m_Animator->SetSpeed(-1.0f);
    EXPECT_EQ(m_Animator->SetBool(Animator::StringToHash("Run"), false), kParameterRecorderPlayback)
        << "the recording drives the parameters now";
    // The cursor stands on frame 7 when recording ends, so the first backward step lands on frame
    // 6 at time 0.6.
    for (int f = kFrames - 2; f >= 0; --f)
    {
        Frame(0.1f);
        EXPECT_NEAR(HipsX(), recorded[f], 1e-4f) << "frame " << f;
        EXPECT_NEAR(m_Animator->GetRecorderTime(), 0.1f * static_cast<float>(f), 1e-5f);
    }
    EXPECT_EQ(playback.GetFrameCount(), kFrames) << "playing back records nothing";

    m_Animator->StopRecorder();
    m_Animator->SetSpeed(1.0f);
    // After the recorder stops, parameters can be set again.
    EXPECT_EQ(m_Animator->SetBool(Animator::StringToHash("Run"), true), kParameterOk);
    Frame(0.1f);
    EXPECT_TRUE(m_Animator->IsValid()) << "the played-back memory runs on as the animator's own";
}

TEST(AvatarPlayback, RefusesWithoutStorageKeepsARingAndFindsFramesByTime)
{
    kinemora::memory::ChainedAllocator allocator(1u << 12);
    AnimatorRuntimeState* state = CreateAnimatorRuntimeState(allocator);
    AvatarPlayback playback;
    {
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        playback.RecordFrame(0.1f, *state);
        EXPECT_EQ(console.EntriesContaining("Could not record Animator. Frame allocation has failed."), 1u);
        EXPECT_EQ(playback.GetFrameCount(), 0);
        EXPECT_EQ(playback.PlayFrame(0.0f), nullptr);
        // A cursor time of -1 means that no frame has been played.
        EXPECT_FLOAT_EQ(playback.CursorTime(), -1.0f);
    }

    // Five frames get the times 0 to 4 and a ring of three keeps 2, 3 and 4. The refused call
    // above leaves no trace in the times.
    playback.SetCapacity(3);
    for (int f = 0; f < 5; ++f)
    {
        // The weight equals the frame's time, which makes a snapshot recognisable. It also shows
        // that snapshots are copies, since the same state is changed for the next frame.
        state->m_PivotWeight = static_cast<float>(f);
        playback.RecordFrame(1.0f, *state);
    }
    EXPECT_EQ(playback.GetFrameCount(), 3) << "the oldest frames went";
    EXPECT_FLOAT_EQ(playback.FirstTime(), 2.0f);
    EXPECT_FLOAT_EQ(playback.LastTime(), 4.0f);
    struct Case
    {
        float time;
        float frameTime;
    };
    // A time before the first frame gives the first, one between two frames gives the earlier (2.5
    // gives 2), and one past the end gives the last.
    for (const Case c : {Case{-1.0f, 2.0f}, Case{2.5f, 2.0f}, Case{3.0f, 3.0f}, Case{9.0f, 4.0f}})
    {
        const AvatarPlayback::Frame* frame = playback.PlayFrame(c.time);
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->time, c.frameTime) << c.time;
        EXPECT_FLOAT_EQ(frame->snapshot->m_PivotWeight, c.frameTime) << "the snapshot of that frame";
        EXPECT_FLOAT_EQ(playback.CursorTime(), c.frameTime);
    }
}

} // namespace Orvex
