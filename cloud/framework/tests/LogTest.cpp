/*
 * Checks that log lines and analytics events reach exactly the listeners registered at that
 * moment. The listener lists and the log's format buffer are process-wide, so each test has to
 * remove what it adds: other tests expect a buffer size of 0 when no log listener is left. The
 * single-threaded tests store whole entries in plain vectors and compare them afterwards. The
 * threaded ones count in atomics, because callbacks arrive while other threads are logging.
 */
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/lang/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Keeps copies of the entries without any locking, so it suits tests that log from one thread
// only.
struct Recorder : lang::log::Listener
{
    void onLog(const lang::log::Entry& entry) override { entries.push_back(entry); }
    std::vector<lang::log::Entry> entries;
};

// Ties a registration to a scope. Declare it after its listener: destruction runs in reverse, so
// the listener is removed before it dies, even when an ASSERT leaves the test early.
struct Registered
{
    explicit Registered(lang::log::Listener* listener) : listener(listener) { lang::log::addListener(listener); }
    ~Registered() { lang::log::removeListener(listener); }
    lang::log::Listener* listener;
};

TEST(Log, DeliversEntriesWithSourceAndTime)
{
    Recorder recorder;
    Registered registration(&recorder);
    // Whole seconds scaled to milliseconds, so this can lag the real time by up to 999 ms; the
    // 2000 ms tolerance below covers that.
    const int64_t before = std::time(nullptr) * 1000LL;
    LANG_LOG("lang::Signal", lang::log::WARNING, "value %d of %s", 7, "x");
    ASSERT_EQ(recorder.entries.size(), 1u);
    const lang::log::Entry entry = recorder.entries[0];
    EXPECT_EQ(entry.tag, "lang::Signal");
    EXPECT_EQ(entry.message, "value 7 of x");
    EXPECT_EQ(entry.level, lang::log::WARNING);
    // gtest places the body of a TEST in a member function of this name.
    EXPECT_STREQ(entry.function, "TestBody");
    EXPECT_NE(std::string(entry.file).find("LogTest.cpp"), std::string::npos);
    EXPECT_GT(entry.line, 0);
    EXPECT_NEAR(static_cast<double>(entry.time), static_cast<double>(before), 2000.0);

    // Later entries follow the monotonic clock with the offset taken once.
    LANG_LOG("", lang::log::INFO, "second");
    // The two clock reads nearly cancel, leaving about the gap between both entries: lines logged
    // 1 ms apart give a drift near 1.
    const int64_t drift =
        (recorder.entries[1].time - lang::currentTimeMillis()) - (entry.time - lang::currentTimeMillis());
    EXPECT_LE(std::abs(drift), 5);
}

TEST(Log, NothingHappensWithoutListeners)
{
    EXPECT_EQ(lang::log::detail::formatBufferSize(), 0u);
    // Would need formatting work if any listener were there.
    LANG_LOG("", lang::log::ERROR, "%10000d", 1);
    // The padded number would need 10001 bytes with its terminator. A size still at 0 shows that
    // formatting was skipped altogether.
    EXPECT_EQ(lang::log::detail::formatBufferSize(), 0u);
}

TEST(Log, LongMessageGrowsTheSharedBufferAndFreshStateStartsSmall)
{
    {
        Recorder recorder;
        Registered registration(&recorder);
        // Registering a listener is enough to bring the buffer to its starting size; nothing has
        // been logged yet.
        EXPECT_EQ(lang::log::detail::formatBufferSize(), 512u);
        const std::string text(600, 'm');
        LANG_LOG("", lang::log::INFO, "%s", text.c_str());
        // Growth is exact: 600 characters plus the terminating null.
        EXPECT_EQ(lang::log::detail::formatBufferSize(), 601u);
        LANG_LOG("", lang::log::INFO, "short");
        // A short line does not shrink the buffer, and its entry must not carry leftovers of the
        // long one.
        EXPECT_EQ(lang::log::detail::formatBufferSize(), 601u);
        ASSERT_EQ(recorder.entries.size(), 2u);
        EXPECT_EQ(recorder.entries[0].message, text);
        EXPECT_EQ(recorder.entries[1].message, "short");
    }
    Recorder again;
    Registered registration(&again);
    // The block above removed the last listener, which dropped the grown buffer, so this
    // registration starts over at 512 instead of 601.
    EXPECT_EQ(lang::log::detail::formatBufferSize(), 512u);
}

TEST(Log, ListenerAddedTwiceHearsOnceAndLevelNames)
{
    Recorder recorder;
    lang::log::addListener(&recorder);
    lang::log::addListener(&recorder);
    LANG_LOG("", lang::log::DEBUG, "once");
    EXPECT_EQ(recorder.entries.size(), 1u);
    // One removal undoes both additions, as the pointer was registered only once.
    lang::log::removeListener(&recorder);
    LANG_LOG("", lang::log::DEBUG, "never");
    EXPECT_EQ(recorder.entries.size(), 1u);

    EXPECT_STREQ(lang::log::levelName(2), "WARNING");
    EXPECT_STREQ(lang::log::levelName(0), "AUDIT");
    EXPECT_STREQ(lang::log::levelName(5), "VERBOSE");
    // Valid levels run from 0 to 5; values just outside either end get a fallback name, not a read
    // past the table.
    EXPECT_STREQ(lang::log::levelName(6), "UNKNOWN");
    EXPECT_STREQ(lang::log::levelName(-1), "UNKNOWN");
}

struct EventRecorder : lang::analytics::Listener
{
    void onEvent(const lang::analytics::Event& event) override { events.push_back(event); }
    std::vector<lang::analytics::Event> events;
};

TEST(Analytics, EventsReachListenersOnlyWhileRegistered)
{
    EventRecorder first;
    EventRecorder second;
    // With no listener the event is lost, not queued: neither recorder sees it after registering.
    lang::analytics::log("dropped", {});
    lang::analytics::addListener(&first);
    lang::analytics::addListener(&second);
    lang::analytics::log("PlatformIDs", {{"k", "v"}});
    lang::analytics::removeListener(&first);
    lang::analytics::log("later", {});
    lang::analytics::removeListener(&second);
    lang::analytics::log("dropped", {});

    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_EQ(first.events[0].name, "PlatformIDs");
    EXPECT_EQ(first.events[0].parameters.at("k"), "v");
    EXPECT_NEAR(static_cast<double>(first.events[0].time), std::time(nullptr) * 1000.0, 2000.0);
    // The second listener stayed on after the first left, so it also holds "later"; the first
    // holds one event.
    ASSERT_EQ(second.events.size(), 2u);
    EXPECT_EQ(second.events[1].name, "later");
}

} // namespace

namespace
{

struct CountingListener : lang::log::Listener
{
    void onLog(const lang::log::Entry& entry) override
    {
        // Each thread logs 700 copies of its own letter. A message mixed from two threads would
        // hold a second letter, and a cut one would have another length.
        if (entry.message.size() == 700 && entry.message.find_first_not_of(entry.message[0]) == std::string::npos)
            ++intact;
    }
    std::atomic<int> intact{0};
};

TEST(Log, ThreadsShareTheFormatBufferSafely)
{
    CountingListener listener;
    lang::log::addListener(&listener);
    std::vector<std::thread> threads;
    for (char c = 'a'; c < 'e'; ++c)
        threads.emplace_back(
            [c]
            {
                // 700 characters do not fit the initial 512 bytes, so the buffer has to grow while
                // the threads compete for it.
                const std::string text(700, c);
                for (int i = 0; i < 100; ++i)
                    LANG_LOG("", lang::log::INFO, "%s", text.c_str());
            });
    for (std::thread& thread : threads)
        thread.join();
    lang::log::removeListener(&listener);
    // 4 threads * 100 lines. A lost line lowers the count just as a garbled one does.
    EXPECT_EQ(listener.intact, 400);
}

// Listeners come and go (each on the heap, deleted right after its removal)
// while other threads log and send events: a removed listener is never called.
struct Tally : lang::log::Listener, lang::analytics::Listener
{
    void onLog(const lang::log::Entry&) override { ++heard; }
    void onEvent(const lang::analytics::Event&) override { ++heard; }
    // Counts both channels, and is atomic because any logging thread may raise it.
    std::atomic<int> heard{0};
};

TEST(Log, ListenersComeAndGoWhileOtherThreadsLog)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 4; ++t)
        loggers.emplace_back(
            [&stop, t]
            {
                while (!stop)
                {
                    LANG_LOG("race", lang::log::INFO, "thread %d", t);
                    lang::analytics::log("race", {{"thread", std::to_string(t)}});
                }
            });
    Tally steady;
    // Registered with the log only and for the whole run, so its count proves that lines were
    // delivered during the churn.
    lang::log::addListener(&steady);
    for (int round = 0; round < 2000; ++round)
    {
        auto* passing = new Tally;
        lang::log::addListener(passing);
        lang::analytics::addListener(passing);
        std::this_thread::yield();
        // Both registrations must be gone before the delete, since either channel could otherwise
        // still call the object.
        lang::analytics::removeListener(passing);
        lang::log::removeListener(passing);
        delete passing;
    }
    // On a busy machine the loggers may not have run yet: wait for one line, within a bound.
    for (int waited = 0; waited < 10000 && steady.heard == 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    // Loggers capture stop by reference, so they have to finish before it goes out of scope.
    for (std::thread& thread : loggers)
        thread.join();
    lang::log::removeListener(&steady);
    EXPECT_GT(steady.heard, 0);
    // Size 0 again shows that 2000 rounds of adding and removing left no log listener behind.
    EXPECT_EQ(lang::log::detail::formatBufferSize(), 0u);
}

} // namespace
