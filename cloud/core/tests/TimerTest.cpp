#include "cloud/core/tasks/Timer.h"
#include "cloud/core/CloudCoreModule.h"

#include <gtest/gtest.h>

namespace
{

void pumpSeconds(int seconds)
{
    for (int i = 0; i < seconds; ++i)
        tmv::Cloud::update(1.0f);
}

TEST(TimerTest, FiresOnceDuringTheFifthSecondAndIsIdleInsideTheCallback)
{
    tmv::Timer timer;
    int calls = 0;
    bool runningInside = true;
    timer.setCallback(
        [&]
        {
            ++calls;
            runningInside = timer.isRunning();
        });
    timer.start(5);
    EXPECT_TRUE(timer.isRunning());
    pumpSeconds(4);
    EXPECT_EQ(calls, 0);
    pumpSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(runningInside);
    pumpSeconds(10);
    EXPECT_EQ(calls, 1);
}

TEST(TimerTest, StopAndRestart)
{
    tmv::Timer stopped;
    int stoppedCalls = 0;
    stopped.setCallback([&] { ++stoppedCalls; });
    stopped.start(5);
    pumpSeconds(2);
    stopped.stop();
    EXPECT_FALSE(stopped.isRunning());
    pumpSeconds(10);
    EXPECT_EQ(stoppedCalls, 0);

    tmv::Timer restarted;
    int elapsed = 0;
    int firedAt = -1;
    restarted.setCallback([&] { firedAt = elapsed; });
    restarted.start(5);
    for (elapsed = 1; elapsed <= 12; ++elapsed)
    {
        if (elapsed == 4)
            restarted.start(5);
        tmv::Cloud::update(1.0f);
    }
    EXPECT_EQ(firedAt, 8);
}

TEST(TimerTest, CallbackMayRestartItsOwnTimer)
{
    tmv::Timer timer;
    int calls = 0;
    timer.setCallback(
        [&]
        {
            if (++calls < 3)
                timer.start(1);
        });
    timer.start(1);
    pumpSeconds(5);
    EXPECT_EQ(calls, 3);
}

TEST(TimerTest, ZeroSecondsFiresAtTheNextUpdate)
{
    tmv::Timer timer;
    int calls = 0;
    timer.setCallback([&] { ++calls; });
    timer.start(0);
    EXPECT_EQ(calls, 0);
    tmv::Cloud::update(0.0f);
    EXPECT_EQ(calls, 1);
}

TEST(TimerTest, OnlyPumpedTimeCounts)
{
    tmv::Timer timer;
    int calls = 0;
    timer.setCallback([&] { ++calls; });
    timer.start(0);
    EXPECT_EQ(calls, 0);
    timer.start(1);
    tmv::Cloud::update(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST(TimerTest, CopyOfARunningTimerIsIdleAndNeverGetsItsTimeout)
{
    tmv::Timer original;
    int originalCalls = 0;
    original.setCallback([&] { ++originalCalls; });
    original.start(1);
    tmv::Timer copy(original);
    EXPECT_FALSE(copy.isRunning());
    pumpSeconds(2);
    EXPECT_EQ(originalCalls, 1); // the original only: the copy shares the callback
}

TEST(TimerTest, DestroyedTimerReachesNobodyAndUnsetCallbackIsHarmless)
{
    int calls = 0;
    {
        tmv::Timer timer;
        timer.setCallback([&] { ++calls; });
        timer.start(1);
    }
    tmv::Timer bare;
    bare.start(0);
    pumpSeconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(bare.isRunning());
}

TEST(PostDelayTest, DelayedCallsRunOnlyInsidePumpedUpdates)
{
    const lang::event::Event<void(int)> event;
    int received = 0;
    const lang::Ptr<lang::event::Link> link = lang::event::listen(event, [&](int value) { received = value; });
    lang::event::postDelay(2.0f, event, 7);
    tmv::Cloud::update(1.5f);
    EXPECT_EQ(received, 0);
    tmv::Cloud::update(0.5f);
    EXPECT_EQ(received, 7);
}

} // namespace
