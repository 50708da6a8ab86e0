#include "CloudTestSupport.h"

#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Signal.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace
{

TEST(TaskDispatcherTest, TasksRunInOrderOneAfterAnother)
{
    std::vector<int> order;
    std::atomic<int> active{0};
    bool overlapped = false;
    {
        lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
        for (int i = 0; i < 3; ++i)
        {
            dispatcher->enqueue(
                [&, i]
                {
                    if (++active > 1)
                        overlapped = true;
                    order.push_back(i);
                    --active;
                });
        }
    } // waits for the queue
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(overlapped);
}

TEST(TaskDispatcherTest, TaskMayEnqueueOnItsOwnDispatcherAndRunsOnTheSameWorker)
{
    std::thread::id first, second;
    std::atomic<bool> done{false};
    lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
    tmv::TaskDispatcher* self = dispatcher.get();
    dispatcher->enqueue(
        [&, self]
        {
            first = std::this_thread::get_id();
            self->enqueue(
                [&]
                {
                    second = std::this_thread::get_id();
                    done = true;
                });
        });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return done.load(); }));
    dispatcher = nullptr;
    EXPECT_EQ(first, second);
    EXPECT_NE(first, std::this_thread::get_id());
}

TEST(TaskDispatcherTest, ThrowingTaskIsLoggedAndTheNextStillRuns)
{
    cloudtest::LogCapture log;
    bool ran = false;
    {
        lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
        dispatcher->enqueue([] { throw std::runtime_error("x"); });
        dispatcher->enqueue([&] { ran = true; });
    }
    EXPECT_TRUE(ran);
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, lang::log::WARNING);
    EXPECT_EQ(entries[0].tag, "TaskDispatcher");
    EXPECT_EQ(entries[0].message, "Got exception: x");
}

TEST(TaskDispatcherTest, ClearDropsQueuedTasksButNotTheRunningOne)
{
    lang::Signal started, release;
    bool finished = false, dropped = true;
    {
        lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
        dispatcher->enqueue(
            [&]
            {
                started.set();
                release.wait(20000);
                finished = true;
            });
        dispatcher->enqueue([&] { dropped = false; });
        started.wait(20000);
        dispatcher->clear();
        release.set();
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(dropped);
}

TEST(TaskDispatcherTest, NextEnqueueAfterTheQueueEmptiedStartsANewWorker)
{
    lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
    std::atomic<int> runs{0};
    dispatcher->enqueue([&] { ++runs; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return runs == 1; }));
    dispatcher->enqueue([&] { ++runs; });
    dispatcher = nullptr;
    EXPECT_EQ(runs, 2);
}

// A run on a set clock waits until the queue has run dry: the task
// running and the ones behind it, whose exchanges have not begun yet.
TEST(TaskDispatcherTest, WaitingForExchangesCoversQueuedAndRunningTasks)
{
    lang::Signal started, release;
    std::atomic<bool> lastRan{false};
    lang::Ptr<tmv::TaskDispatcher> dispatcher = new tmv::TaskDispatcher;
    dispatcher->enqueue(
        [&]
        {
            started.set();
            release.wait(20000);
        });
    dispatcher->enqueue([&] { lastRan = true; });
    ASSERT_TRUE(started.wait(20000));
    EXPECT_EQ(lang::awaitExchanges(0), 1);
    std::thread releaser([&] { release.set(); });
    EXPECT_EQ(lang::awaitExchanges(60000), 0);
    EXPECT_TRUE(lastRan);
    releaser.join();
}

} // namespace
