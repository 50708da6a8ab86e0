#include "engine/base/internal/HeapPageReturner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace Orvex
{
namespace
{
// What the give-back under test saw; a give-back is a plain function, so one test at a time owns it.
struct GiveBacks
{
    std::atomic<int> runs{0};
    std::thread::id lastThread;
    std::thread::id asker = std::this_thread::get_id();
    std::promise<void> firstEntered;
    std::shared_future<void> release;
};
GiveBacks* g_Seen = nullptr;

void CountGiveBack()
{
    g_Seen->lastThread = std::this_thread::get_id();
    if (g_Seen->runs.fetch_add(1) == 0 && g_Seen->release.valid())
    {
        g_Seen->firstEntered.set_value();
        // Held only off the asking thread: a give-back run by the asker itself must not wait for it.
        if (g_Seen->lastThread != g_Seen->asker)
            g_Seen->release.wait();
    }
}

class HeapPageReturnerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Seen = &seen; }
    void TearDown() override { g_Seen = nullptr; }
    GiveBacks seen;
};
} // namespace

// The asking thread goes on at once: the give-back runs on another thread.
TEST_F(HeapPageReturnerTest, GivesBackOffTheAskingThread)
{
    HeapPageReturner returner(&CountGiveBack);
    returner.Request();
    returner.WaitUntilDone();
    EXPECT_EQ(seen.runs.load(), 1);
    EXPECT_NE(seen.lastThread, std::this_thread::get_id());

    returner.Request();
    returner.WaitUntilDone();
    EXPECT_EQ(seen.runs.load(), 2);
}

// Asks made while a give-back runs are met by one more after it, which the
// wait covers; the asker never waits for the running one.
TEST_F(HeapPageReturnerTest, AsksDuringAGiveBackAreMetByOneMore)
{
    std::promise<void> release;
    seen.release = release.get_future().share();
    HeapPageReturner returner(&CountGiveBack);
    returner.Request();
    seen.firstEntered.get_future().wait();
    returner.Request(); // the first is held: these return all the same
    returner.Request();
    EXPECT_EQ(seen.runs.load(), 1);
    release.set_value();
    returner.WaitUntilDone();
    EXPECT_EQ(seen.runs.load(), 2);
}

// A returner going away first runs what was asked of it.
TEST_F(HeapPageReturnerTest, RunsWhatWasAskedBeforeItGoes)
{
    {
        HeapPageReturner returner(&CountGiveBack);
        returner.Request();
    }
    EXPECT_EQ(seen.runs.load(), 1);
}

// Nothing asked: nothing to wait for, nothing run.
TEST_F(HeapPageReturnerTest, WaitingWithNothingAskedReturns)
{
    HeapPageReturner returner(&CountGiveBack);
    returner.WaitUntilDone();
    EXPECT_EQ(seen.runs.load(), 0);
}

} // namespace Orvex
