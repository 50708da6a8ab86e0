/*
 * Checks the threading classes, the settable timer clock and the holds that work can place on that
 * clock. Most tests start real threads and use signals or joining thread objects to fix the order
 * of events, with time limits so that a failure does not hang. The timer clock and the count of
 * holds are shared by the whole process, so the tests that use them put them back before they end.
 */
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{

TEST(Thread, RunsItsBodyAndJoinsOnDestroy)
{
    std::atomic<int> runs{0};
    {
        // True makes the destructor wait for the body, so the count is final once the inner block
        // closes.
        lang::Thread thread(lang::Functor([&runs] { ++runs; }), true);
    }
    EXPECT_EQ(runs, 1);
}

TEST(Thread, DetachedBodyRunsOnAndInterruptEndsQuietly)
{
    lang::Signal done;
    auto flag = std::make_shared<int>(0);
    {
        // False lets the object go while the body is still asleep. The interruption is thrown
        // after the signal is set and must end that thread without ending the process.
        lang::Thread thread(lang::Functor(
                                [&done, flag]
                                {
                                    lang::Thread::sleep(20);
                                    done.set();
                                    throw lang::ThreadInterruptedException(lang::Format("stop"));
                                }),
                            false);
    }
    EXPECT_TRUE(done.wait(5000));
    // The closure (and what it holds) is freed by the ending thread.
    for (int i = 0; i < 200 && flag.use_count() > 1; ++i)
        lang::Thread::sleep(5);
    // One owner is left, the local pointer, so the closure's copies are gone. The loop above is
    // needed because the signal is set before the thread has finished.
    EXPECT_EQ(flag.use_count(), 1);
}

// A death test matches its pattern against the child's stderr, so the log has to be printed there
// to be seen.
struct StderrLog : lang::log::Listener
{
    void onLog(const lang::log::Entry& entry) override
    {
        std::fprintf(stderr, "[%s] %s: %s\n", lang::log::levelName(entry.level), entry.function, entry.message.c_str());
    }
};

TEST(ThreadDeathTest, UnhandledExceptionLogsAndTerminates)
{
    // This style runs the test program afresh for the child instead of continuing from a fork,
    // which matters where threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            StderrLog printer;
            lang::log::addListener(&printer);
            lang::Thread thread(lang::Functor([] { throw lang::Exception(lang::Format("boom {0}", "here")); }), true);
        },
        "\\[ERROR\\] executeThread: Unhandled exception, terminating. Exception message: boom here");
    // A thrown int carries no message, so the pattern stops at the fixed part of the log line.
    EXPECT_DEATH(
        {
            StderrLog printer;
            lang::log::addListener(&printer);
            lang::Thread thread(lang::Functor([] { throw 7; }), true);
        },
        "\\[ERROR\\] executeThread: Unhandled exception, terminating");
}

TEST(Mutex, IsRecursiveAndSharedByCopies)
{
    lang::Mutex mutex;
    lang::Mutex copy = mutex;
    mutex.lock();
    mutex.lock();
    std::atomic<int> acquired{-1};
    // The attempt has to come from another thread, since a recursive mutex would grant it to its
    // owner. The joining thread guarantees that `acquired` is set when probe() returns.
    auto probe = [&]
    {
        lang::Thread thread(lang::Functor(
                                [&]
                                {
                                    acquired = copy.tryLock() ? 1 : 0;
                                    if (acquired == 1)
                                        copy.unlock();
                                }),
                            true);
    };
    // Two locks need two unlocks: after this one the mutex is still held, and the copy sees that
    // because it shares the same lock.
    mutex.unlock();
    probe();
    EXPECT_EQ(acquired, 0); // still held once
    mutex.unlock();
    probe();
    EXPECT_EQ(acquired, 1);
}

TEST(Signal, TimedWaits)
{
    lang::Signal unset;
    int64_t start = lang::currentTimeMillis();
    EXPECT_FALSE(unset.wait(0));
    EXPECT_FALSE(unset.wait(50));
    // One millisecond less than the wait, because the clock is read in whole milliseconds.
    EXPECT_GE(lang::currentTimeMillis() - start, 49);

    lang::Signal initially(true);
    EXPECT_TRUE(initially.wait(0));
    // Waiting does not use up the signal, so a second wait returns at once; reset() is what makes
    // later waits block.
    initially.wait();
    initially.reset();
    start = lang::currentTimeMillis();
    EXPECT_FALSE(initially.wait(50));
    EXPECT_GE(lang::currentTimeMillis() - start, 49);
}

TEST(Signal, SetReleasesEveryWaiterAndStaysSet)
{
    lang::Signal signal;
    std::atomic<int> released{0};
    std::vector<std::unique_ptr<lang::Thread>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::make_unique<lang::Thread>(lang::Functor(
                                                             [&]
                                                             {
                                                                 signal.wait();
                                                                 ++released;
                                                             }),
                                                         true));
    std::atomic<bool> timedResult{false};
    waiters.push_back(std::make_unique<lang::Thread>(lang::Functor([&] { timedResult = signal.wait(10000); }), true));
    // Gives the waiters time to reach their wait, so that `released` would show one that got
    // through too early.
    lang::Thread::sleep(30);
    EXPECT_EQ(released, 0);
    signal.set();
    // Destroying the threads joins them, so both results below are final when they are read.
    waiters.clear();
    EXPECT_EQ(released, 3);
    EXPECT_TRUE(timedResult);
    EXPECT_TRUE(signal.wait(0));
}

namespace timerclock
{
// The clock is set as a plain function pointer, which cannot capture anything, so the time it
// returns lives at namespace scope.
std::atomic<double> seconds{0.0};
double source()
{
    return seconds;
}
} // namespace timerclock

TEST(TimerClock, FollowsASetClockAndItsHooksHearItsAdvances)
{
    EXPECT_FALSE(lang::timerClockIsSet());
    timerclock::seconds = 12.5;
    lang::setTimerClock(&timerclock::source);
    EXPECT_TRUE(lang::timerClockIsSet());
    EXPECT_EQ(lang::timerMillis(), 12500);
    std::vector<int64_t> heard;
    {
        // The hook is registered for its own lifetime. Changing `seconds` does not call it;
        // timerClockAdvanced() does, so it hears 12500 and 13000 and misses the call after its
        // block.
        lang::TimerClockHook hook([&heard] { heard.push_back(lang::timerMillis()); });
        lang::timerClockAdvanced();
        timerclock::seconds = 13.0;
        lang::timerClockAdvanced();
    }
    lang::timerClockAdvanced(); // the hook is gone
    lang::setTimerClock(nullptr);
    EXPECT_EQ(heard, (std::vector<int64_t>{12500, 13000}));
    EXPECT_FALSE(lang::timerClockIsSet());
    const int64_t monotonic = lang::currentTimeMillis();
    // With no clock set, timerMillis() follows the monotonic clock again, so a later reading
    // cannot be smaller.
    EXPECT_LE(monotonic, lang::timerMillis());
}

TEST(HeldFromNow, HoldsTheClockFromTheWrappingThroughAThreadNotYetBegunUntilTheWorkReturns)
{
    // The count covers the whole process, so the checks below mean something only if it starts at
    // zero. A timeout of 0 reads the count without waiting.
    ASSERT_EQ(lang::awaitExchanges(0), 0);
    lang::Signal mayBegin;
    lang::Signal mayFinish;
    lang::Signal working;
    std::atomic<bool> finished{false};
    // The hold begins here, at the wrapping, and not when the work is called.
    auto work = lang::heldFromNow(
        [&]
        {
            working.set();
            mayFinish.wait(20000);
            finished = true;
        });
    // The thread is started but has not begun the work: the clock is held.
    std::thread worker(
        [&mayBegin, work]() mutable
        {
            mayBegin.wait(20000);
            work();
        });
    EXPECT_EQ(lang::awaitExchanges(0), 1);
    mayBegin.set();
    ASSERT_TRUE(working.wait(20000));
    EXPECT_EQ(lang::awaitExchanges(0), 1);
    // A thread of its own sets the signal, so it can arrive while this thread is already waiting
    // in the next line.
    std::thread releaser([&] { mayFinish.set(); });
    // The local `work` still exists here, so it is the return of the call that ends the hold, not
    // the loss of the last copy.
    EXPECT_EQ(lang::awaitExchanges(60000), 0);
    EXPECT_TRUE(finished);
    worker.join();
    releaser.join();
}

TEST(HeldFromNow, WorkThatNeverRunsLetsTheClockGoWithItsLastCopy)
{
    {
        auto work = lang::heldFromNow([] {});
        auto copy = work;
        // Two objects but one hold, since copies share it; it ends when the last of them is
        // destroyed, even though the work was not run.
        EXPECT_EQ(lang::awaitExchanges(0), 1);
    }
    EXPECT_EQ(lang::awaitExchanges(0), 0);
}

} // namespace
