#include "engine/base/Log.h"
#include "engine/base/RuntimeInitialize.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/PlayerModule.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"

#include "platform/foundation/DiskSync.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Orvex
{
using engine_test::ConsoleCapture;
using engine_test::ScopedDataHome;

namespace
{

class PlayerPrefsTest : public ::testing::Test
{
protected:
    ScopedDataHome m_Home;
    platform::UserDefaults& Defaults() { return platform::UserDefaults::Standard(); }
};

TEST_F(PlayerPrefsTest, AtSignsAndUnderscoresNameTheSameEntry)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("level@best@score", 12));
    EXPECT_EQ(PlayerPrefs::GetInt("level_best_score", 0), 12);
    EXPECT_TRUE(PlayerPrefs::HasKey("level_best@score"));
    EXPECT_TRUE(Defaults().Has("level_best_score"));
    PlayerPrefs::DeleteKey("level_best_score");
    EXPECT_FALSE(PlayerPrefs::HasKey("level@best@score"));
}

TEST_F(PlayerPrefsTest, TheRuntimeRegistrysStoredTextsLiveInThePreferencesWhileThePlayerRuns)
{
    StartPlayerModule();
    SetStoredFlag("ShowSplash", false);
    SetStoredString("LastServer", "eu");
    EXPECT_EQ(PlayerPrefs::GetString("ShowSplash"), "no");
    EXPECT_EQ(PlayerPrefs::GetString("LastServer"), "eu");
    PlayerPrefs::SetString("LastServer", "us");
    EXPECT_EQ(GetStoredString("LastServer"), "us");
    EXPECT_FALSE(GetStoredFlag("NeverStored", false));
    ShutdownPlayerModule();

    // Without the player the texts live in memory only.
    SetStoredString("LastServer", "asia");
    EXPECT_EQ(PlayerPrefs::GetString("LastServer"), "us");
}

TEST_F(PlayerPrefsTest, TypedReadsFallBackToTheDefault)
{
    Defaults().SetDouble("float", 2.5);
    Defaults().SetBool("flag", true);
    Defaults().SetInteger("wide", (std::int64_t(1) << 32) + 7);
    Defaults().SetInteger("justAbove", std::int64_t(2147483648));
    Defaults().SetInteger("twoTo32", std::int64_t(4294967296));
    Defaults().SetInteger("justBelow", std::int64_t(-2147483649));
    Defaults().SetInteger("highest", std::int64_t(2147483647));
    Defaults().SetInteger("lowest", std::int64_t(-2147483648));
    PlayerPrefs::SetInt("number", -3);
    PlayerPrefs::SetString("text", "hello");
    PlayerPrefs::SetString("answer", "yes");

    struct Row
    {
        const char* key;
        int asInt;
        const char* asString;
    };
    const Row rows[] = {
        {"float", 99, "default"}, // a floating-point number is not an integer
        {"flag", 1, "default"},   // a boolean reads as 0 or 1
        // Outside the 32-bit range: damaged, never wrapped into another number.
        {"wide", 99, "default"},
        {"justAbove", 99, "default"},
        {"twoTo32", 99, "default"},
        {"justBelow", 99, "default"},
        {"highest", 2147483647, "default"},
        {"lowest", -2147483647 - 1, "default"},
        {"number", -3, "default"}, // an integer is never its text
        {"text", 99, "hello"},
        {"missing", 99, "default"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(PlayerPrefs::GetInt(row.key, 99), row.asInt);
        EXPECT_EQ(PlayerPrefs::GetString(row.key, "default"), row.asString);
        EXPECT_EQ(PlayerPrefs::HasKey(row.key), std::string(row.key) != "missing");
    }
    EXPECT_TRUE(PlayerPrefs::GetBool("answer", false));
    EXPECT_TRUE(PlayerPrefs::GetBool("text", true));
    EXPECT_FALSE(PlayerPrefs::GetBool("missing", false));
}

// One error per damaged key, naming it, however often the game reads it.
TEST_F(PlayerPrefsTest, AnIntegerOutsideTheRangeIsReportedOncePerKey)
{
    Defaults().SetInteger("coinsOutOfRange", std::int64_t(2147483648));
    ConsoleCapture capture;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(PlayerPrefs::GetInt("coinsOutOfRange", 250), 250);
    EXPECT_EQ(capture.Count("the stored integer 2147483648 of coinsOutOfRange is outside the 32-bit range"), 1);
}

// A damaged preferences file is told once, as a warning naming the file, how
// much was left out and where the old bytes go; the game reads what was sound.
TEST_F(PlayerPrefsTest, ADamagedPreferencesFileIsToldOnce)
{
    const std::string file = m_Home.Path() + "/Preferences/UserDefaults.txt";
    const struct
    {
        const char* bytes;
        const char* told;
        int coins; // what reads back; 250 is the default
    } cases[] = {
        {"orvex-user-defaults 1\ni\t\tcoins\t7\n", nullptr, 7},
        {"orvex-user-defaults 1\ni\t\tcoins\t7\ns\t\tname\n",
         "PlayerPrefs: 1 damaged line of the preferences in %s could not be read and is left out; the file is kept "
         "whole beside it as UserDefaults.txt.unreadable-<time> when the game first saves",
         7},
        {"orvex-user-defaults 1\ni\t\tcoins\tseven\ns\t\tname\n",
         "PlayerPrefs: 2 damaged lines of the preferences in %s could not be read and are left out", 250},
        {"not preferences at all\ni\t\tcoins\t7\n",
         "PlayerPrefs: the preferences in %s could not be read; the game starts without them, and the file is kept "
         "whole beside it as UserDefaults.txt.unreadable-<time> when the game first saves",
         250},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        std::filesystem::remove_all(m_Home.Path() + "/Preferences");
        std::filesystem::create_directories(m_Home.Path() + "/Preferences");
        std::ofstream(file, std::ios::binary) << c.bytes;
        platform::UserDefaults::ResetStandard();
        ConsoleCapture capture(engine_test::LogEntries::kCollect);
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(PlayerPrefs::GetInt("coins", 250), c.coins);
        if (c.told == nullptr)
        {
            EXPECT_EQ(capture.Count("PlayerPrefs:"), 0);
            continue;
        }
        char told[512];
        std::snprintf(told, sizeof(told), c.told, file.c_str());
        EXPECT_EQ(capture.Count(told), 1) << capture.Text();
        ASSERT_EQ(capture.EntriesContaining("PlayerPrefs:"), 1u);
        for (const engine_test::CapturedLogEntry& entry : capture.Entries())
        {
            if (entry.message.find("PlayerPrefs:") != std::string::npos)
            {
                EXPECT_EQ(entry.mode, kLogModeWarning);
            }
        }
    }
}

TEST_F(PlayerPrefsTest, DeleteAllKeepsOtherEntriesOfTheStore)
{
    PlayerPrefs::SetInt("OrvexGraphicsQuality", 2);
    PlayerPrefs::SetString("name", "x");
    Defaults().SetString("PluginToken", "kept", "plugin");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("OrvexGraphicsQuality"));
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::HasKey("PluginToken"));
    EXPECT_EQ(PlayerPrefs::GetString("PluginToken"), "kept");
}

// A game saving many keys into a store that cannot be written hears of it
// once; a failure after the store was written again is told again.
TEST_F(PlayerPrefsTest, FailedWriteIsReportedOnceUntilAWriteSucceeds)
{
    const std::string blocker = m_Home.Path() + "/Preferences";
    platform::UserDefaults::ResetStandard();
    // A write that succeeds first: a failing store an earlier case left is old news.
    ASSERT_TRUE(PlayerPrefs::Save());
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "a file where the folder should be";
    platform::UserDefaults::ResetStandard();
    ConsoleCapture capture;
    EXPECT_FALSE(PlayerPrefs::SetInt("score", 1));
    EXPECT_FALSE(PlayerPrefs::SetString("name", "x"));
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(capture.Count("PlayerPrefs: could not write the preferences"), 1);
    std::filesystem::remove(blocker);
    EXPECT_TRUE(PlayerPrefs::SetInt("score", 2));
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "a file again";
    EXPECT_FALSE(PlayerPrefs::SetInt("score", 3));
    EXPECT_EQ(capture.Count("PlayerPrefs: could not write the preferences"), 2);
}

// While the player runs, a save's burst of keys is one rewrite of the store at
// the end of the frame; an explicit save writes at once, and the frame after
// it has nothing left to write.
TEST_F(PlayerPrefsTest, APlayerFrameWritesItsChangesOnce)
{
    StartPlayerModule();
    const std::uint64_t before = Defaults().WriteCount();
    for (int i = 0; i < 70; ++i)
        ASSERT_TRUE(PlayerPrefs::SetInt("field" + std::to_string(i), i));
    for (int i = 0; i < 35; ++i)
        ASSERT_TRUE(PlayerPrefs::SetString("list" + std::to_string(i), "[1,2]"));
    EXPECT_EQ(Defaults().WriteCount(), before);
    EXPECT_EQ(PlayerPrefs::GetInt("field9"), 9);
    PlayerLoop();
    EXPECT_EQ(Defaults().WriteCount(), before + 1);
    PlayerLoop();
    EXPECT_EQ(Defaults().WriteCount(), before + 1);

    PlayerPrefs::SetInt("coins", 10);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerLoop();
    EXPECT_EQ(Defaults().WriteCount(), before + 2);

    PlayerPrefs::SetInt("coins", 20);
    ShutdownPlayerModule(); // writes what is pending, and writes through again
    EXPECT_EQ(Defaults().WriteCount(), before + 3);
    PlayerPrefs::SetInt("coins", 30);
    EXPECT_EQ(Defaults().WriteCount(), before + 4);
    platform::UserDefaults reread(Defaults().File());
    EXPECT_EQ(reread.Keys().size(), 106u);
    EXPECT_EQ(reread.Find("coins"), platform::UserDefaults::Value(std::int64_t{30}));
}

// A kill right after a frame that saved must find that frame's values: the
// file is read back, by another store, as soon as each frame returns.
TEST_F(PlayerPrefsTest, WhatAFrameSavedIsOnDiskWhenTheFrameEnds)
{
    StartPlayerModule();
    for (int frame = 1; frame <= 5; ++frame)
    {
        SCOPED_TRACE(frame);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(PlayerPrefs::SetString("list" + std::to_string(i), std::string(200, 'x')));
        ASSERT_TRUE(PlayerPrefs::SetInt("coins", frame));
        PlayerLoop();
        platform::UserDefaults onDisk(Defaults().File());
        EXPECT_EQ(onDisk.Find("coins"), platform::UserDefaults::Value(std::int64_t{frame}));
    }
    ShutdownPlayerModule();
}

// The frame's write begins before it renders: what changes after that (a
// step late in the frame) is written too before the frame ends, and a frame
// that changed nothing late writes once.
TEST_F(PlayerPrefsTest, AChangeAfterTheFramesWriteBeganIsOnDiskWhenTheFrameEnds)
{
    StartPlayerModule();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    static PlayerLoopHooks::Step s_Before = nullptr;
    static int s_LateCoins = 0;
    s_Before = hooks.applySceneRemovals;
    hooks.applySceneRemovals = []
    {
        if (s_Before != nullptr)
            s_Before();
        if (s_LateCoins != 0)
            PlayerPrefs::SetInt("late coins", s_LateCoins);
    };
    struct Restore
    {
        PlayerLoopHooks::Step step;
        ~Restore() { GetPlayerLoopHooks().applySceneRemovals = step; }
    } restore{s_Before};
    for (int frame = 1; frame <= 4; ++frame)
    {
        SCOPED_TRACE(frame);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(PlayerPrefs::SetString("list" + std::to_string(i), std::string(200, 'x')));
        ASSERT_TRUE(PlayerPrefs::SetInt("coins", frame));
        s_LateCoins = frame % 2 == 0 ? frame * 10 : 0;
        const std::uint64_t writes = Defaults().WriteCount();
        PlayerLoop();
        platform::UserDefaults onDisk(Defaults().File());
        EXPECT_EQ(onDisk.Find("coins"), platform::UserDefaults::Value(std::int64_t{frame}));
        if (s_LateCoins != 0)
            EXPECT_EQ(onDisk.Find("late coins"), platform::UserDefaults::Value(std::int64_t{s_LateCoins}));
        else
            EXPECT_EQ(Defaults().WriteCount(), writes + 1);
    }
    s_LateCoins = 0;
    ShutdownPlayerModule();
}

namespace
{
// The threads the store's syncs ran on.
std::mutex g_SyncThreadsMutex;
std::vector<std::thread::id> g_SyncThreads;

int RecordSyncThread(int descriptor)
{
    {
        std::lock_guard<std::mutex> lock(g_SyncThreadsMutex);
        g_SyncThreads.push_back(std::this_thread::get_id());
    }
    return ::fsync(descriptor);
}
} // namespace

// A change late in the frame is written before the frame ends by the store's
// writer thread: the frame's own thread never syncs the disk, neither for the
// frame's write nor for the late one.
TEST_F(PlayerPrefsTest, AFramesLateChangeIsWrittenBesideTheFramesThread)
{
    StartPlayerModule();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    static PlayerLoopHooks::Step s_Before = nullptr;
    s_Before = hooks.applySceneRemovals;
    hooks.applySceneRemovals = []
    {
        if (s_Before != nullptr)
            s_Before();
        PlayerPrefs::SetInt("late coins", 7);
    };
    g_SyncThreads.clear();
    const auto previousSync = platform::SetDiskSyncFunction(&RecordSyncThread);
    struct Restore
    {
        PlayerLoopHooks::Step step;
        platform::DiskSyncFunction sync;
        ~Restore()
        {
            GetPlayerLoopHooks().applySceneRemovals = step;
            platform::SetDiskSyncFunction(sync);
        }
    } restore{s_Before, previousSync};
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 3));
    const std::uint64_t writes = Defaults().WriteCount();
    PlayerLoop();
    EXPECT_EQ(Defaults().WriteCount(), writes + 2);
    platform::UserDefaults onDisk(Defaults().File());
    EXPECT_EQ(onDisk.Find("coins"), platform::UserDefaults::Value(std::int64_t{3}));
    EXPECT_EQ(onDisk.Find("late coins"), platform::UserDefaults::Value(std::int64_t{7}));
    {
        std::lock_guard<std::mutex> lock(g_SyncThreadsMutex);
        EXPECT_EQ(g_SyncThreads.size(), 4u); // the file and its folder, twice
        for (const std::thread::id thread : g_SyncThreads)
            EXPECT_NE(thread, std::this_thread::get_id());
    }
    ShutdownPlayerModule();
}

// Changes held back are written once when the scope ends, where they would
// each have been written through; while the player runs, its frame's end
// writes them as ever.
TEST_F(PlayerPrefsTest, HeldBackChangesAreWrittenOnceUnlessTheFramesWriteThem)
{
    for (const bool playerRuns : {false, true})
    {
        SCOPED_TRACE(playerRuns ? "the player runs" : "no player");
        if (playerRuns)
            StartPlayerModule();
        const std::uint64_t writes = Defaults().WriteCount();
        {
            const PlayerPrefs::HeldBackWrites heldBack;
            for (int i = 0; i < 40; ++i)
                ASSERT_TRUE(PlayerPrefs::SetInt("held" + std::to_string(i), playerRuns ? i + 100 : i));
            EXPECT_EQ(Defaults().WriteCount(), writes);
        }
        EXPECT_EQ(Defaults().WriteCount(), playerRuns ? writes : writes + 1);
        if (playerRuns)
        {
            PlayerLoop();
            EXPECT_EQ(Defaults().WriteCount(), writes + 1);
            ShutdownPlayerModule();
        }
        platform::UserDefaults onDisk(Defaults().File());
        EXPECT_EQ(onDisk.Find("held39"), platform::UserDefaults::Value(std::int64_t{playerRuns ? 139 : 39}));
        PlayerPrefs::SetInt("after", 1);
        EXPECT_EQ(Defaults().WriteCount(), writes + 2) << "written through again";
    }
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsReportedOnceAcrossFrames)
{
    std::ofstream(m_Home.Path() + "/Preferences") << "a file where the folder should be";
    platform::UserDefaults::ResetStandard();
    StartPlayerModule();
    ConsoleCapture capture;
    EXPECT_TRUE(PlayerPrefs::SetInt("score", 1)); // not written yet
    for (int frame = 0; frame < 3; ++frame)
        PlayerLoop();
    EXPECT_EQ(capture.Count("PlayerPrefs: could not write the preferences"), 1);
    EXPECT_FALSE(PlayerPrefs::SetInt("score", 2)); // the store is known to fail now
    ShutdownPlayerModule();
    EXPECT_TRUE(PlayerPrefs::HasKey("score"));
}

// Another process writes the preferences under the same data home: a child
// that exits without the parent's shutdown, as a killed game would.
TEST_F(PlayerPrefsTest, SurviveAProcessRestart)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        platform::UserDefaults::ResetStandard();
        const bool written =
            PlayerPrefs::SetInt("restart@count", 41) && PlayerPrefs::SetString("restart name", "line one\nline two");
        _exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    platform::UserDefaults::ResetStandard(); // read what the other process left on disk
    EXPECT_EQ(PlayerPrefs::GetInt("restart_count", 0), 41);
    EXPECT_EQ(PlayerPrefs::GetString("restart name"), "line one\nline two");
}

} // namespace

} // namespace Orvex
