/*
 * Drives a TimeManager frame by frame on the hand-set clock and checks its frame time, fixed
 * steps, clamps and stored settings. A typical frame advances the clock, calls Update and then
 * calls StepFixedTime until it refuses; while steps are granted, readers see the fixed clock. The
 * first Update after a reset stands still and the second takes a pause step of 0.02 s, so tests of
 * ordinary frames run PassStartFrames first. The later tests write settings as raw floats and
 * check what loading makes of them.
 */
#include "engine/player/TimeManager.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include "engine/core/object/SerializeUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace Orvex
{
using engine_test::ConsoleCapture;
using player_test::AdvanceClock;
using player_test::SetClock;

namespace
{

class TimeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is set before the manager is made, so every test begins at the same moment
        // whatever the previous one left behind.
        SetClock(50.0);
        m_Time = ProduceObject<TimeManager>();
    }
    void TearDown() override { DestroySingleObject(m_Time); }

    // Runs the two frames that follow a reset (still frame, pause step) at 16 ms each.
    void PassStartFrames()
    {
        m_Time->Update();
        DrainFixedSteps();
        // The pause step moves game time by 0.02 while the real clock moves by 0.016, so the game
        // starts out 0.004 s ahead.
        AdvanceClock(0.016);
        m_Time->Update();
        DrainFixedSteps();
    }

    int DrainFixedSteps()
    {
        int steps = 0;
        // The refusal that ends the loop also switches readers back to the frame clock, so
        // stopping earlier would leave them on fixed time.
        while (m_Time->StepFixedTime())
            ++steps;
        return steps;
    }

    TimeManager* m_Time = nullptr;
};

TEST_F(TimeManagerTest, FramesAfterAResetStandStillThenTakeThePauseStep)
{
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
    EXPECT_EQ(m_Time->GetFrameCount(), 0);

    m_Time->Update(); // frame 1: the clock stands still
    EXPECT_EQ(m_Time->GetFrameCount(), 1);
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    ASSERT_TRUE(m_Time->StepFixedTime()); // one fixed step at time 0
    EXPECT_TRUE(m_Time->IsInsideFixedStep());
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(m_Time->GetInvDeltaTime(), 50.0f);
    EXPECT_FALSE(m_Time->StepFixedTime());
    EXPECT_FALSE(m_Time->IsInsideFixedStep());

    AdvanceClock(5.0); // a long real gap does not matter: frame 2 is the pause step
    m_Time->SetTimeScale(0.5f);
    m_Time->Update();
    // The pause step is scaled like any other: 0.02 * 0.5 = 0.01.
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(m_Time->GetSmoothDeltaTime(), 0.01f);
    EXPECT_NEAR(m_Time->GetCurTime(), 0.01, 1e-7);
}

// One real-clock frame after the start frames, per row.
struct FrameCase
{
    // This also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    float timeScale;
    double realElapsed;
    double expectedDelta;
};

class TimeManagerFrameTest : public TimeManagerTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(TimeManagerFrameTest, AdvancesTheGameClock)
{
    const FrameCase& row = GetParam();
    PassStartFrames();
    m_Time->SetTimeScale(row.timeScale);
    const double before = m_Time->GetCurTime();
    const double unscaledBefore = m_Time->GetUnscaledTime();
    AdvanceClock(row.realElapsed);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetDeltaTime(), row.expectedDelta, 1e-6);
    EXPECT_NEAR(m_Time->GetCurTime() - before, row.expectedDelta, 1e-6);
    EXPECT_FLOAT_EQ(m_Time->GetInvDeltaTime(), CalcInvDeltaTime(m_Time->GetDeltaTime()));
    // Real time keeps running whatever the scale.
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), m_Time->GetUnscaledTime() - unscaledBefore, 1e-9);
    // Unscaled time did not move in the pause step, so this frame also covers the 0.016 that
    // passed before it. The row with 0.5 expects 0.516.
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), row.realElapsed + 0.016, 1e-9);
}

// The limit applies before the scale: 0.5 is cut to 1/3 and, at scale 2, gives 2/3. A frame with
// no elapsed time counts as 0.00001 before scaling, which gives 0.00003 at scale 3. Only a scale
// of 0 gives a delta of 0.
INSTANTIATE_TEST_SUITE_P(Table, TimeManagerFrameTest,
                         ::testing::Values(FrameCase{"RealClock", 1.0f, 0.016, 0.016},
                                           FrameCase{"ScaledTwice", 2.0f, 0.016, 0.032},
                                           FrameCase{"Stopped", 0.0f, 0.016, 0.0},
                                           FrameCase{"ClampedToMaximum", 1.0f, 0.5, 1.0 / 3.0},
                                           FrameCase{"ClampedAndScaled", 2.0f, 0.5, 2.0 / 3.0},
                                           FrameCase{"NoMeasurableTime", 1.0f, 0.0, 0.00001},
                                           FrameCase{"NoMeasurableTimeScaled", 3.0f, 0.0, 0.00003}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(TimeManagerTest, ClampedFrameDropsTheRestOfTheRealTime)
{
    PassStartFrames();
    AdvanceClock(0.5);
    m_Time->Update();
    // The next frame measures from the re-anchored clock, not from the real one.
    AdvanceClock(0.016);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetDeltaTime(), 0.016, 1e-6);
    // The pause step ran 0.004 s ahead of the real clock; the clamp dropped 0.5 - 1/3.
    EXPECT_NEAR(m_Time->GetRealtimeSinceStartup() - m_Time->GetCurTime(), 0.5 - 1.0 / 3.0 - 0.004, 1e-6);
}

TEST_F(TimeManagerTest, FixedStepsAreGrantedWhileTheFixedClockLags)
{
    PassStartFrames();
    m_Time->SetTimeScale(2.0f);
    int steps = 0;
    for (int frame = 0; frame < 100; ++frame)
    {
        AdvanceClock(0.016);
        m_Time->Update();
        while (m_Time->StepFixedTime())
        {
            ++steps;
            EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
            // A step is granted only up to the frame's own time, so fixed time does not run past
            // it.
            EXPECT_LE(m_Time->GetCurTime(), m_Time->GetDynamicTime().m_CurFrameTime);
        }
        // After the refusal readers see the frame clock again.
        EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), m_Time->GetDynamicTime().m_DeltaTime);
    }
    // Each frame adds 0.016 * 2 = 0.032 s of game time, which is 1.6 steps of 0.02. The tolerance
    // allows two steps more or less over the 100 frames.
    EXPECT_NEAR(steps / 100.0, 1.6, 0.02);

    m_Time->SetTimeScale(0.0f);
    AdvanceClock(0.016);
    m_Time->Update();
    // The first stopped frame may still owe a step from before the change, so it is drained
    // without counting. The second must grant none.
    DrainFixedSteps();
    AdvanceClock(0.016);
    m_Time->Update();
    EXPECT_EQ(DrainFixedSteps(), 0);
    EXPECT_EQ(m_Time->GetDeltaTime(), 0.0f);
    // A delta of 0 has no inverse, and the manager answers 1 in its place.
    EXPECT_EQ(m_Time->GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, PauseStepAfterResume)
{
    PassStartFrames();
    for (int i = 0; i < 5; ++i)
    {
        AdvanceClock(0.016);
        m_Time->Update();
    }
    m_Time->SetTimeScale(1.5f);
    // A step is requested on pausing and again on resuming. The 10 s in between do not reach game
    // time: the next delta is 0.02 * 1.5 = 0.03.
    m_Time->RequestPauseStep(); // paused
    AdvanceClock(10.0);
    m_Time->RequestPauseStep(); // resumed
    m_Time->Update();
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.03f);

    // The smoothing restarts: the next frame's smoothed delta is its own delta.
    AdvanceClock(0.016);
    m_Time->Update();
    // The real 10 s show up in unscaled time one frame late, together with this frame's own 0.016.
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 10.016, 1e-6);
    EXPECT_NEAR(m_Time->GetDeltaTime(), 0.016 * 1.5, 1e-6);
    EXPECT_FLOAT_EQ(m_Time->GetSmoothDeltaTime(), m_Time->GetDeltaTime());
}

TEST_F(TimeManagerTest, TimeSinceLevelLoadStartsAtZero)
{
    PassStartFrames();
    AdvanceClock(0.1);
    m_Time->Update();
    // Finishing a level starts the same two frames as a reset, so the next two updates give 0 and
    // then 0.02 without the clock being advanced.
    m_Time->DidFinishLoadingLevel();
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    m_Time->Update(); // still frame
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    m_Time->Update(); // pause step
    EXPECT_NEAR(m_Time->GetTimeSinceLevelLoad(), 0.02, 1e-7);
}

TEST_F(TimeManagerTest, TimeScaleRange)
{
    // NaN is in the list because it compares false with both bounds, so a check that only looks
    // for values outside them would let it pass. A refused value leaves the earlier scale of 100
    // in place.
    const float refused[] = {100.5f, -0.1f, std::numeric_limits<float>::quiet_NaN(), 101.0f};
    m_Time->SetTimeScale(100.0f);
    EXPECT_EQ(m_Time->GetTimeScale(), 100.0f);
    for (float scale : refused)
    {
        ConsoleCapture capture;
        m_Time->SetTimeScale(scale);
        EXPECT_EQ(m_Time->GetTimeScale(), 100.0f);
        EXPECT_TRUE(capture.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."));
    }
    m_Time->SetTimeScale(0.0f);
    EXPECT_EQ(m_Time->GetTimeScale(), 0.0f);
}

TEST_F(TimeManagerTest, FixedTimestepIsClampedAndRaisesTheMaximum)
{
    m_Time->SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), 0.0001f);
    // The fixed step is held between 0.0001 and 10. The maximum may not be smaller than it, so 50
    // ends as 10 for both.
    m_Time->SetFixedDeltaTime(50.0f);
    EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(m_Time->GetMaximumDeltaTime(), 10.0f);

    // The maximum of m_Time has already been raised, so a new manager is needed to see the default
    // 1/3 give way to 0.5. The inverse has to follow as well: 1 / 0.5 = 2.
    TimeManager* fresh = ProduceObject<TimeManager>();
    EXPECT_FLOAT_EQ(fresh->GetMaximumDeltaTime(), 1.0f / 3.0f);
    fresh->SetFixedDeltaTime(0.5f);
    EXPECT_FLOAT_EQ(fresh->GetMaximumDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(fresh->GetFixedTime().m_InvDeltaTime, 2.0f);
    DestroySingleObject(fresh);
}

TEST_F(TimeManagerTest, SettingsSerializeAsThreeFloats)
{
    TypeTree tree;
    GenerateTypeTree(*m_Time, tree);
    ASSERT_EQ(tree.m_Children.size(), 3u);
    EXPECT_EQ(tree.m_Type, "TimeManager");
    const char* names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    for (int i = 0; i < 3; ++i)
    {
        const TypeTree& field = *std::next(tree.m_Children.begin(), i);
        EXPECT_EQ(field.m_Name, names[i]);
        EXPECT_EQ(field.m_Type, "float");
        EXPECT_EQ(field.m_ByteSize, 4);
        EXPECT_EQ(field.m_MetaFlag & 0x800, 0x800);
    }

    m_Time->SetFixedDeltaTime(0.05f);
    m_Time->SetTimeScale(2.0f);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*m_Time, bytes);
    EXPECT_EQ(bytes.size(), 12u);

    // Stored values below the fixed step are brought in line after loading.
    const float stored[3] = {0.5f, 0.1f, 2.0f};
    // The 12 bytes are the three floats in field order, so the array can be laid straight over
    // them. The maximum of 0.1 is below the fixed step of 0.5 and is raised to it.
    std::memcpy(bytes.data(), stored, sizeof(stored));
    TimeManager* loaded = ProduceObject<TimeManager>();
    ReadObjectFromVector(*loaded, bytes);
    loaded->CheckConsistency();
    loaded->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_FLOAT_EQ(loaded->GetFixedDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(loaded->GetMaximumDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(loaded->GetTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(loaded->GetFixedTime().m_InvDeltaTime, 2.0f);
    DestroySingleObject(loaded);
}

TEST_F(TimeManagerTest, StoredSettingsOutOfRangeCannotStallAFrame)
{
    // A stored time scale of 1e30 would run the fixed clock that far ahead.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float stored[3];
        float fixed, maximum, scale;
    };
    // Where SetTimeScale refuses a bad value, loading has to repair it. A scale above 100 becomes
    // 100, one below 0 becomes 0 and NaN becomes 1. A maximum that is infinite or NaN returns to
    // 1/3, and a NaN fixed step becomes the lower bound of 0.0001.
    const Case cases[] = {
        {{0.02f, 1.0f / 3.0f, 1e30f}, 0.02f, 1.0f / 3.0f, 100.0f},
        {{0.02f, 1.0f / 3.0f, -4.0f}, 0.02f, 1.0f / 3.0f, 0.0f},
        {{0.02f, 1.0f / 3.0f, nan}, 0.02f, 1.0f / 3.0f, 1.0f},
        {{0.02f, inf, 1.0f}, 0.02f, 1.0f / 3.0f, 1.0f},
        {{nan, nan, 1.0f}, 0.0001f, 1.0f / 3.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes(sizeof c.stored);
        std::memcpy(bytes.data(), c.stored, sizeof c.stored);
        TimeManager* loaded = ProduceObject<TimeManager>();
        ReadObjectFromVector(*loaded, bytes);
        {
            // Whatever the check prints about these values is captured but not judged; only the
            // resulting values count here.
            ConsoleCapture capture;
            loaded->CheckConsistency();
        }
        loaded->AwakeAfterLoad(kAwakeFromFile);
        EXPECT_FLOAT_EQ(loaded->GetFixedDeltaTime(), c.fixed) << c.stored[2];
        EXPECT_FLOAT_EQ(loaded->GetMaximumDeltaTime(), c.maximum) << c.stored[1];
        EXPECT_FLOAT_EQ(loaded->GetTimeScale(), c.scale) << c.stored[2];
        DestroySingleObject(loaded);
    }
}

} // namespace

} // namespace Orvex
