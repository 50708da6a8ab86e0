/*
 * Checks that posted tasks wait for an explicit pass, then run in order on the thread making that
 * pass.
 */
#include "engine/player/MainThreadTasks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Orvex
{
namespace
{

TEST(MainThreadTasksTest, TasksFromOtherThreadsRunOnThePumpingThreadInPostingOrder)
{
    std::vector<int> ran;
    std::vector<bool> onPump;
    const std::thread::id pump = std::this_thread::get_id();
    // Joining first means all three posts are done, and the vectors are touched only by the
    // pumping thread. Each task copies i, because the loop variable is gone when it runs.
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            PostMainThreadTask([&, i] {
                ran.push_back(i);
                onPump.push_back(std::this_thread::get_id() == pump);
            });
    }).join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the pass";
    RunMainThreadTasks();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onPump, (std::vector<bool>{true, true, true}));
}

TEST(MainThreadTasksTest, ATaskPostedDuringThePassWaitsForTheNextOne)
{
    int runs = 0;
    PostMainThreadTask([&] {
        ++runs;
        PostMainThreadTask([&] { ++runs; });
    });
    RunMainThreadTasks();
    // The first pass runs just the outer task; the nested one brings the count to 2 in the second.
    EXPECT_EQ(runs, 1);
    RunMainThreadTasks();
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace Orvex
