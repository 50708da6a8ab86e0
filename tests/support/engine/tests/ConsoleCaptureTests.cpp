/*
 * Checks what a ConsoleCapture collects from console prints and log entries, and how several
 * captures share the single console print hook. The tests create captures, print through the
 * engine's functions and read back text, levels or entries. One test installs a counting hook of
 * its own to see when captures take over and when they give the hook back.
 */
#include "tests/support/engine/ConsoleCapture.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

// A global outlives a test, so the hook test zeroes it before counting.
int gOtherHookCalls = 0;

int OtherHook(int, const char*, va_list)
{
    ++gOtherHookCalls;
    return 0;
}

} // namespace

TEST(ConsoleCapture, CollectsTextAndLevels)
{
    ConsoleCapture capture;
    PrintConsole("value %d\n", 7);
    ErrorString("broken");
    // Only the start is compared, so text that follows the message does not matter.
    EXPECT_TRUE(capture.Text().starts_with("value 7\nbroken"));
    // One level is kept for each print, in print order.
    EXPECT_EQ(capture.Levels(), (std::vector<int>{kPrinterConsole, kPrinterError}));
    capture.Clear();
    EXPECT_EQ(capture.Text(), "");
    EXPECT_TRUE(capture.Levels().empty());
}

TEST(ConsoleCapture, CountsOccurrencesThatDoNotOverlap)
{
    ConsoleCapture capture;
    PrintConsole("aaaa b aa");
    // "aaaa" holds two matches and "aa" one, which makes 3; overlapping matches would give 4.
    EXPECT_EQ(capture.Count("aa"), 3);
    EXPECT_EQ(capture.Count("b"), 1);
    EXPECT_EQ(capture.Count("c"), 0);
    // An empty search text counts as 0 instead of matching at every position.
    EXPECT_EQ(capture.Count(""), 0);
}

TEST(ConsoleCapture, NestedCapturesSeeOnlyTheirOwnLife)
{
    ConsoleCapture outer;
    PrintConsole("first ");
    {
        ConsoleCapture inner;
        PrintConsole("second ");
        EXPECT_EQ(inner.Text(), "second ");
    }
    PrintConsole("third");
    // The outer capture goes on collecting while the inner one lives, so "second " is in its text
    // too.
    EXPECT_EQ(outer.Text(), "first second third");
}

TEST(ConsoleCapture, ThePreviousHookComesBackAfterTheLastCapture)
{
    SetConsolePrintHook(&OtherHook);
    gOtherHookCalls = 0;
    {
        auto first = std::make_unique<ConsoleCapture>();
        ConsoleCapture second;
        first.reset(); // ends before the one made after it
        PrintConsole("captured");
        // Ending the older capture must neither silence the newer one nor bring OtherHook back
        // early.
        EXPECT_EQ(second.Text(), "captured");
        EXPECT_EQ(gOtherHookCalls, 0);
    }
    EXPECT_EQ(GetConsolePrintHook(), &OtherHook);
    PrintConsole("not captured");
    EXPECT_EQ(gOtherHookCalls, 1);
    // Leaves no hook behind for the tests that run later in this process.
    SetConsolePrintHook(nullptr);
}

TEST(ConsoleCapture, CollectsFromManyThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    ConsoleCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index is captured by value, since the loop changes t while the threads run.
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < kLines; ++i)
                    PrintConsole("<%d:%d>", t, i);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 8 threads with 200 prints each must give 1600 levels and 1600 "<" marks, so a lost print
    // shows up.
    EXPECT_EQ(capture.Levels().size(), static_cast<size_t>(kThreads * kLines));
    EXPECT_EQ(capture.Count("<"), kThreads * kLines);
    EXPECT_TRUE(capture.Contains("<7:199>"));
}

TEST(ConsoleCapture, CollectsLogEntriesOnlyWhenAsked)
{
    ConsoleCapture plain;
    ConsoleCapture entries(engine_test::LogEntries::kCollect);
    ReportLogEntry("reported", 0, "", 3, kLogModeCorruptFile, 42);
    WriteLogEntry("written", "at Foo.Bar()", nullptr, 0, "", 0, kLogModeScriptException);
    EXPECT_TRUE(plain.Entries().empty());
    ASSERT_EQ(entries.Entries().size(), 2u);
    EXPECT_EQ(entries.Entries()[0].message, "reported");
    EXPECT_EQ(entries.Entries()[0].mode, kLogModeCorruptFile);
    EXPECT_EQ(entries.Entries()[0].instanceID, 42);
    EXPECT_EQ(entries.Entries()[0].type, kLogTypeError);
    EXPECT_EQ(entries.Entries()[1].stackTrace, "at Foo.Bar()");
    EXPECT_EQ(entries.Entries()[1].type, kLogTypeException);
    EXPECT_EQ(entries.Entries()[1].mode, 0) << "not reported, so not known";
    // A capture that did not ask for entries still gets their text.
    EXPECT_TRUE(plain.Contains("reported") && plain.Contains("written"));
}

} // namespace Orvex
