#include "engine/base/Mutex.h"
#include "engine/base/Semaphore.h"
#include "engine/base/Thread.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

TEST(Thread, RunsItsEntryAndJoins)
{
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    thread.WaitForExit(); // never started: returns at once
    static std::atomic<int> value{0};
    int input = 5;
    thread.Run([](void* data) { return value = *static_cast<int*>(data) + 2; }, &input);
    thread.WaitForExit(false);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_EQ(value.load(), 7);
}

TEST(Thread, QuitRequestsReachTheBody)
{
    Thread thread;
    thread.Run(
        [](void* self)
        {
            while (!static_cast<Thread*>(self)->IsQuitSignaled())
                ThreadSleep(0.001);
            return 0;
        },
        &thread, 524288);
    ThreadSleep(0.01);
    thread.WaitForExit(true);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, PrioritiesMapToTheSchedulingRange)
{
    // (priority, min, max, default) -> target
    EXPECT_EQ(Thread::TargetSchedulingPriority(kHighPriority, 1, 99, 31), 99);
    EXPECT_EQ(Thread::TargetSchedulingPriority(kNormalPriority, 1, 99, 31), 31);
    EXPECT_EQ(Thread::TargetSchedulingPriority(kBelowNormalPriority, 1, 99, 31), 16);
    EXPECT_EQ(Thread::TargetSchedulingPriority(3, 1, 99, 31), 1);
    EXPECT_EQ(Thread::TargetSchedulingPriority(kLowPriority, 1, 99, 31), 1);

    Thread thread;
    thread.SetPriority(kBelowNormalPriority); // applied when the thread starts
    ConsoleCapture capture;
    thread.Run([](void*) { return 0; }, nullptr);
    thread.WaitForExit();
    EXPECT_EQ(thread.GetPriority(), kBelowNormalPriority);
    EXPECT_EQ(capture.Text(), ""); // the default policy accepts its own range
}

TEST(Thread, SleepSplitsSecondsAndWholeMicroseconds)
{
    long seconds = -1, nanoseconds = -1;
    ThreadSleepParts(0.25, seconds, nanoseconds);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(nanoseconds, 250000000);
    ThreadSleepParts(1.0000004, seconds, nanoseconds);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(nanoseconds, 0);
    ThreadSleepParts(2.5, seconds, nanoseconds);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(nanoseconds, 500000000);

    auto start = std::chrono::steady_clock::now();
    ThreadSleep(0.02);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19));
}

TEST(Thread, MainThreadIsRecorded)
{
    EXPECT_TRUE(CurrentThreadIsMainThread());
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = CurrentThreadIsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_GE(GetSystemProcessorCount(), 1);
}

TEST(Mutex, IsRecursiveAndReportsOtherHolders)
{
    Mutex mutex;
    mutex.Lock();
    mutex.Lock();
    EXPECT_FALSE(mutex.IsLocked()); // the holder's own try succeeds
    bool lockedElsewhere = false;
    std::thread([&] { lockedElsewhere = mutex.IsLocked(); }).join();
    EXPECT_TRUE(lockedElsewhere);
    mutex.Unlock();
    std::thread([&] { lockedElsewhere = mutex.IsLocked(); }).join();
    EXPECT_TRUE(lockedElsewhere); // still held once
    mutex.Unlock();
    std::thread([&] { lockedElsewhere = mutex.IsLocked(); }).join();
    EXPECT_FALSE(lockedElsewhere);
}

TEST(Semaphore, KeepsSignalsUntilWaitedFor)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.WaitForSignal();
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(FastMutex, ContendingThreadsExcludeEachOther)
{
    FastMutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    FastMutex::AutoLock lock(mutex);
                    ++counter;
                }
            });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8 * 20000);

    mutex.Lock();
    std::atomic<bool> entered{false};
    std::thread second(
        [&]
        {
            mutex.Lock(); // blocks on the semaphore
            entered = true;
            mutex.Unlock();
        });
    ThreadSleep(0.02);
    EXPECT_FALSE(entered.load());
    mutex.Unlock();
    second.join();
    EXPECT_TRUE(entered.load());
}

} // namespace Orvex
