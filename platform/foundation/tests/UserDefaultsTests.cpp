#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/DiskSync.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace
{

// The data home is a fresh folder for each test.
class UserDefaultsTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return m_Folder / "Preferences" / "UserDefaults.txt"; }

    void WriteFile(const std::string& bytes) const
    {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << bytes;
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The files beside the store whose names start with its own and `suffix`.
    std::vector<std::filesystem::path> Beside(const std::string& suffix) const
    {
        std::vector<std::filesystem::path> found;
        const std::string prefix = File().filename().string() + suffix;
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    // A process killed at any moment of a run of deferred saves, each written
    // by `synchronize`, leaves one save whole: the coins always match the
    // pickups they were counted from, and every other key of that save is there
    // with the same round.
    void KillDuringSavesLeavesTheLastWrittenSaveWhole(bool (platform::UserDefaults::*synchronize)(), unsigned seed)
    {
        constexpr int kKeys = 100;
        std::mt19937 random(seed);
        for (int round = 0; round < 10; ++round)
        {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
            {
                close(ready[0]);
                platform::UserDefaults store(File());
                store.DeferWrites(true);
                for (std::int64_t save = 1;; ++save)
                {
                    const std::int64_t pickups =
                        store.Find("pickups") ? std::get<std::int64_t>(*store.Find("pickups")) : 0;
                    store.SetInteger("pickups", pickups + 1);
                    store.SetInteger("coins", (pickups + 1) * 10);
                    for (int key = 0; key < kKeys; ++key)
                        store.SetString("field" + std::to_string(key), std::to_string(pickups + 1));
                    if (!(store.*synchronize)())
                        _exit(1);
                    const char done = 1;
                    if (save % 4 == 0 && write(ready[1], &done, 1) != 1)
                        _exit(1);
                }
            }
            close(ready[1]);
            char byte;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            usleep(static_cast<useconds_t>(random() % 20000));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            close(ready[0]);
            ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

            platform::UserDefaults store(File());
            const auto pickups = store.Find("pickups");
            ASSERT_TRUE(pickups.has_value()) << "round " << round;
            const std::int64_t saves = std::get<std::int64_t>(*pickups);
            EXPECT_EQ(store.Find("coins"), platform::UserDefaults::Value(saves * 10)) << "round " << round;
            for (int key = 0; key < kKeys; ++key)
                EXPECT_EQ(store.Find("field" + std::to_string(key)),
                          platform::UserDefaults::Value(std::to_string(saves)))
                    << "round " << round;
            EXPECT_TRUE(Beside(".tmp").empty()) << "round " << round;
        }
    }

    Orvex::engine_test::ScopedDataHome m_Home;
    const std::filesystem::path m_Folder = m_Home.Path();
};

TEST_F(UserDefaultsTest, EveryTypeSurvivesReopening)
{
    const std::string awkwardKey = "tab\there\nnewline \\ back";
    {
        platform::UserDefaults store(File());
        EXPECT_TRUE(store.SetBool("flag", true));
        EXPECT_TRUE(store.SetInteger("big", 1LL << 40));
        EXPECT_TRUE(store.SetDouble("ratio", 0.1));
        EXPECT_TRUE(store.SetString(awkwardKey, "line1\nline2\t\\", "player"));
        EXPECT_TRUE(store.SetString("empty", ""));
    }
    platform::UserDefaults reopened(File());
    EXPECT_EQ(reopened.Find("flag"), platform::UserDefaults::Value(true));
    EXPECT_EQ(reopened.Find("big"), platform::UserDefaults::Value(std::int64_t(1) << 40));
    EXPECT_EQ(reopened.Find("ratio"), platform::UserDefaults::Value(0.1));
    EXPECT_EQ(reopened.Find(awkwardKey), platform::UserDefaults::Value(std::string("line1\nline2\t\\")));
    EXPECT_EQ(reopened.Find("empty"), platform::UserDefaults::Value(std::string()));
    EXPECT_FALSE(reopened.Has("missing"));
    EXPECT_EQ(reopened.Keys().size(), 5u);
    // No temporary file is left beside the store.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(UserDefaultsTest, RemovingOneOwnersEntriesKeepsTheOthers)
{
    platform::UserDefaults store(File());
    store.SetInteger("mine", 1, "player");
    store.SetInteger("theirs", 2, "plugin");
    store.SetInteger("shared", 3, "player");
    store.SetInteger("shared", 4, "plugin"); // the last writer owns the entry
    EXPECT_TRUE(store.RemoveAllOwnedBy("player"));
    EXPECT_FALSE(store.Has("mine"));
    EXPECT_TRUE(store.Has("theirs"));
    EXPECT_TRUE(store.Has("shared"));
    platform::UserDefaults reopened(File());
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"shared", "theirs"}));
}

TEST_F(UserDefaultsTest, OneOwnersKeysComeFromTheLastWriterAndSurviveAReopen)
{
    {
        platform::UserDefaults store(File());
        store.SetInteger("mine", 1, "player");
        store.SetString("theirs", "x", "plugin");
        store.SetInteger("shared", 3, "plugin");
        store.SetInteger("shared", 4, "player"); // the last writer owns the entry
        store.SetBool("untagged", true);
        EXPECT_EQ(store.KeysOwnedBy("player"), (std::vector<std::string>{"mine", "shared"}));
        EXPECT_EQ(store.KeysOwnedBy("plugin"), (std::vector<std::string>{"theirs"}));
        EXPECT_TRUE(store.KeysOwnedBy("nobody").empty());
    }
    platform::UserDefaults reopened(File());
    EXPECT_EQ(reopened.KeysOwnedBy("player"), (std::vector<std::string>{"mine", "shared"}));
    EXPECT_EQ(reopened.KeysOwnedBy(""), (std::vector<std::string>{"untagged"}));
}

TEST_F(UserDefaultsTest, FailedWriteIsReported)
{
    // The preferences "folder" is a plain file, so nothing can be written below it.
    std::ofstream(m_Folder / "Preferences") << "not a folder";
    platform::UserDefaults store(File());
    EXPECT_FALSE(store.SetInteger("key", 1));
    EXPECT_FALSE(store.Synchronize());
    EXPECT_TRUE(store.Has("key")); // kept in memory for a later write
}

TEST_F(UserDefaultsTest, DamagedLinesAreSkipped)
{
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << "orvex-user-defaults 1\n"
                          << "i\t\tgood\t7\n"
                          << "i\t\tbad\tseven\n"
                          << "x\t\tunknown\t1\n"
                          << "s\t\ttruncated\n"
                          << "s\t\tescape\tbad\\q\n";
    platform::UserDefaults store(File());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
}

// What the opening read found is handed to the store's owner once: lines left
// out are counted (blank ones hold nothing), a file of no known format is
// unreadable, and a sound or missing file reports nothing.
TEST_F(UserDefaultsTest, TheOpeningReadTellsWhatItLeftOutOnce)
{
    using namespace std::string_literals;
    const struct
    {
        std::optional<std::string> file; // none: no file
        bool unreadable;
        int damagedLines;
    } cases[] = {
        {std::nullopt, false, 0},
        {"", false, 0},
        {"orvex-user-defaults 1\ni\t\tcoins\t7\n", false, 0},
        {"orvex-user-defaults 1\n\n  \r\ni\t\tcoins\t7\n\n", false, 0},
        {"orvex-user-defaults 1\ni\t\tcoins\t7\ns\t\tname\n", false, 1},
        {"orvex-user-defaults 1\n\x01\xff\ni\t\tcoins\tseven\ni\t\tgems\t2", false, 2},
        {"orvex-user-defaults 9\ni\t\tcoins\t7\n", true, 0},
        {"\x00\x13garbage"s, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.value_or("(no file)"));
        std::filesystem::remove_all(File().parent_path());
        if (c.file)
            WriteFile(*c.file);
        platform::UserDefaults store(File());
        const platform::UserDefaults::ReadDamage damage = store.TakeReadDamage();
        EXPECT_EQ(damage.unreadable, c.unreadable);
        EXPECT_EQ(damage.damagedLines, c.damagedLines);
        EXPECT_EQ(damage.Any(), c.unreadable || c.damagedLines > 0);
        EXPECT_FALSE(store.TakeReadDamage().Any());
    }
}

// A file with a damaged line is not rewritten over: the first write puts the
// whole of it aside, so the line's bytes can still be looked at or mended,
// and the new file holds what could be read and what was written since.
TEST_F(UserDefaultsTest, AFileWithDamagedLinesIsKeptAsideWholeBeforeANewOneIsWritten)
{
    const std::string damaged = "orvex-user-defaults 1\ni\t\tcoins\t7\ns\t\tmissi\x01\xfe\ni\t\tgems\t3\n";
    WriteFile(damaged);
    {
        platform::UserDefaults store(File());
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coins", "gems"}));
        EXPECT_EQ(Read(File()), damaged); // reading alone changes nothing
        EXPECT_TRUE(store.SetInteger("coins", 8));
        EXPECT_TRUE(store.SetInteger("gems", 4)); // put aside once
    }
    const std::vector<std::filesystem::path> aside = Beside(".unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), damaged);
    platform::UserDefaults reopened(File());
    EXPECT_EQ(reopened.Find("coins"), platform::UserDefaults::Value(std::int64_t{8}));
    EXPECT_EQ(reopened.Find("gems"), platform::UserDefaults::Value(std::int64_t{4}));
    EXPECT_FALSE(reopened.TakeReadDamage().Any());
}

// Line ends of another system, trailing white space or a lost version on the
// header still give the entries; a later version or no header is unreadable.
TEST_F(UserDefaultsTest, TheHeaderIsReadLeniently)
{
    const struct
    {
        const char* file;
        bool read;
    } cases[] = {
        {"orvex-user-defaults 1\r\ni\t\tcoins\t7\r\ns\tplayer\tname\tAda\r\n", true},
        {"orvex-user-defaults 1 \t \ni\t\tcoins\t7\ns\tplayer\tname\tAda\n", true},
        {"orvex-user-defaults\ni\t\tcoins\t7\ns\tplayer\tname\tAda\n", true},
        {"orvex-user-defaults  1\r\ni\t\tcoins\t7\ns\tplayer\tname\tAda\n", true},
        {"orvex-user-defaults 2\ni\t\tcoins\t7\ns\tplayer\tname\tAda\n", false},
        {"orvex-user-defaults 12\ni\t\tcoins\t7\ns\tplayer\tname\tAda\n", false},
        {"orvex-user-defaultsX 1\ni\t\tcoins\t7\ns\tplayer\tname\tAda\n", false},
        {"i\t\tcoins\t7\ns\tplayer\tname\tAda\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        WriteFile(c.file);
        platform::UserDefaults store(File());
        if (c.read)
        {
            EXPECT_EQ(store.Find("coins"), platform::UserDefaults::Value(std::int64_t{7}));
            EXPECT_EQ(store.Find("name"), platform::UserDefaults::Value(std::string("Ada")));
        }
        else
            EXPECT_TRUE(store.Keys().empty());
    }
}

// A file the store cannot read is never overwritten: the first write puts it
// aside, whole, and starts a new one.
TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideBeforeANewOneIsWritten)
{
    std::string binary;
    std::mt19937 random(3);
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>(random());
    WriteFile(binary);
    {
        platform::UserDefaults store(File());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(Read(File()), binary); // reading alone changes nothing
        EXPECT_TRUE(store.SetInteger("coins", 5));
        EXPECT_TRUE(store.SetInteger("gems", 1)); // put aside once
    }
    const std::vector<std::filesystem::path> aside = Beside(".unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), binary);
    EXPECT_EQ(platform::UserDefaults(File()).Keys(), (std::vector<std::string>{"coins", "gems"}));

    // A second damaged file gets a name of its own.
    WriteFile("orvex-user-defaults 9\n");
    platform::UserDefaults(File()).SetInteger("coins", 6);
    EXPECT_EQ(Beside(".unreadable-").size(), 2u);
    EXPECT_EQ(Read(aside[0]), binary);

    // An empty file holds nothing worth keeping.
    WriteFile("");
    platform::UserDefaults(File()).SetInteger("coins", 7);
    EXPECT_EQ(Beside(".unreadable-").size(), 2u);
}

// Deferred, a burst of changes is one rewrite at the owner's next write.
TEST_F(UserDefaultsTest, DeferredChangesAreWrittenOnceWhenTheOwnerWrites)
{
    {
        platform::UserDefaults store(File());
        store.DeferWrites(true);
        for (int i = 0; i < 105; ++i)
            EXPECT_TRUE(store.SetInteger("key" + std::to_string(i), i));
        EXPECT_TRUE(store.Remove("key0"));
        EXPECT_EQ(store.WriteCount(), 0u);
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(store.Find("key7"), platform::UserDefaults::Value(std::int64_t{7})); // read back at once

        EXPECT_TRUE(store.SynchronizeIfChanged());
        EXPECT_EQ(store.WriteCount(), 1u);
        EXPECT_TRUE(store.SynchronizeIfChanged()); // nothing changed since
        EXPECT_EQ(store.WriteCount(), 1u);
        EXPECT_EQ(platform::UserDefaults(File()).Keys().size(), 104u);

        store.SetInteger("key1", -1);
        EXPECT_TRUE(store.DeferWrites(false)); // ending the deferral writes what is pending
        EXPECT_EQ(store.WriteCount(), 2u);
        store.SetInteger("key2", -2); // written through again
        EXPECT_EQ(store.WriteCount(), 3u);
        store.DeferWrites(true);
        store.SetInteger("key3", -3);
    } // and so does closing the store
    platform::UserDefaults reopened(File());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(reopened.Find("key" + std::to_string(i)), platform::UserDefaults::Value(std::int64_t{-i}));
}

TEST_F(UserDefaultsTest, ADeferredWriteThatFailsIsReportedByTheNextChanges)
{
    std::ofstream(m_Folder / "Preferences") << "not a folder";
    platform::UserDefaults store(File());
    store.DeferWrites(true);
    EXPECT_TRUE(store.SetInteger("key", 1)); // nothing written yet
    EXPECT_FALSE(store.SynchronizeIfChanged());
    EXPECT_FALSE(store.SetInteger("key", 2));
    std::filesystem::remove(m_Folder / "Preferences");
    EXPECT_TRUE(store.SynchronizeIfChanged()); // still pending, now written
    EXPECT_TRUE(store.SetInteger("key", 3));
    EXPECT_EQ(platform::UserDefaults(File()).Find("key"), platform::UserDefaults::Value(std::int64_t{2}));
}

TEST_F(UserDefaultsTest, AKillDuringDeferredSavesLeavesTheLastWrittenSaveWhole)
{
    KillDuringSavesLeavesTheLastWrittenSaveWhole(&platform::UserDefaults::SynchronizeIfChanged, 5);
}

// What a kill between writing and renaming leaves behind is removed when the
// store opens, unless its writer is still running.
TEST_F(UserDefaultsTest, LeftoverTemporaryFilesAreRemovedOnOpen)
{
    std::filesystem::create_directories(File().parent_path());
    const struct
    {
        std::string name;
        bool kept;
    } files[] = {
        {"UserDefaults.txt.tmp2147483646", false},                  // no such process
        {"UserDefaults.txt.tmp" + std::to_string(getppid()), true}, // a live writer
        {"UserDefaults.txt.tmp" + std::to_string(getpid()), true},  // this process's
        {"UserDefaults.txt.tmpnotapid", true},                      // not one of ours
        {"Other.txt.tmp2147483646", true},                          // another store's
    };
    for (const auto& file : files)
        std::ofstream(File().parent_path() / file.name) << "partial";
    platform::UserDefaults store(File());
    for (const auto& file : files)
        EXPECT_EQ(std::filesystem::exists(File().parent_path() / file.name), file.kept) << file.name;
}

namespace
{
// Each sync as it happens: what was synced, and whether the store file
// already held the saved value then.
struct SyncRecord
{
    std::string path;
    bool storeUpdated;
};
std::vector<SyncRecord> g_Syncs;
std::filesystem::path g_StoreFile;

int RecordSync(int descriptor)
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ec);
    std::ifstream in(g_StoreFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_Syncs.push_back({path.string(), text.find("saved") != std::string::npos});
    return 0;
}
} // namespace

TEST_F(UserDefaultsTest, SavesSyncTheFileBeforeTheRenameAndTheFolderAfter)
{
    platform::UserDefaults store(File());
    g_Syncs.clear();
    g_StoreFile = File();
    const auto previous = platform::SetDiskSyncFunction(&RecordSync);
    const bool stored = store.SetInteger("saved", 1);
    platform::SetDiskSyncFunction(previous);
    EXPECT_TRUE(stored);

    ASSERT_EQ(g_Syncs.size(), 2u);
    EXPECT_EQ(g_Syncs[0].path, File().string() + ".tmp" + std::to_string(getpid()));
    EXPECT_FALSE(g_Syncs[0].storeUpdated);
    EXPECT_EQ(g_Syncs[1].path, File().parent_path().string());
    EXPECT_TRUE(g_Syncs[1].storeUpdated);
}

namespace
{
// A disk that holds every sync until the test lets it go.
std::atomic<bool> g_DiskHeld{false};
std::atomic<int> g_HeldSyncs{0};

int HeldSync(int descriptor)
{
    ++g_HeldSyncs;
    while (g_DiskHeld.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ::fsync(descriptor);
}
} // namespace

// A frame's write is handed to the writer thread: the caller neither waits
// for the disk nor is kept from changing entries meanwhile, the file gets the
// entries as they were at the hand-over, and a save of a hundred keys is one
// rewrite.
TEST_F(UserDefaultsTest, ABackgroundWriteLeavesTheCallerFreeAndWritesTheHandedState)
{
    platform::UserDefaults store(File());
    store.DeferWrites(true);
    for (int i = 0; i < 105; ++i)
        ASSERT_TRUE(store.SetInteger("key" + std::to_string(i), i));
    g_DiskHeld = true;
    g_HeldSyncs = 0;
    const auto previous = platform::SetDiskSyncFunction(&HeldSync);
    EXPECT_TRUE(store.SynchronizeIfChangedInBackground());
    while (g_HeldSyncs.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(store.SetInteger("key0", -1)); // while the writer waits for the disk
    EXPECT_EQ(store.Find("key0"), platform::UserDefaults::Value(std::int64_t{-1}));
    EXPECT_FALSE(std::filesystem::exists(File()));
    g_DiskHeld = false;
    EXPECT_EQ(store.WriteCount(), 1u);
    platform::SetDiskSyncFunction(previous);
    {
        platform::UserDefaults reread(File());
        EXPECT_EQ(reread.Keys().size(), 105u);
        EXPECT_EQ(reread.Find("key0"), platform::UserDefaults::Value(std::int64_t{0}));
    }
    EXPECT_TRUE(Beside(".tmp").empty());

    EXPECT_TRUE(store.SynchronizeIfChangedInBackground()); // the later change
    EXPECT_TRUE(store.SynchronizeIfChangedInBackground()); // nothing left
    EXPECT_EQ(store.WriteCount(), 2u);
    EXPECT_EQ(platform::UserDefaults(File()).Find("key0"), platform::UserDefaults::Value(std::int64_t{-1}));
}

// An explicit write while the writer thread is still at the disk waits for
// it, so the older state it holds never lands over the newer one.
TEST_F(UserDefaultsTest, AnExplicitWriteLandsAfterTheBackgroundWriteInFlight)
{
    platform::UserDefaults store(File());
    store.DeferWrites(true);
    store.SetInteger("coins", 1);
    g_DiskHeld = true;
    g_HeldSyncs = 0;
    const auto previous = platform::SetDiskSyncFunction(&HeldSync);
    EXPECT_TRUE(store.SynchronizeIfChangedInBackground());
    while (g_HeldSyncs.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    store.SetInteger("coins", 2);
    std::thread release(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            g_DiskHeld = false;
        });
    const bool saved = store.Synchronize();
    release.join();
    platform::SetDiskSyncFunction(previous);
    EXPECT_TRUE(saved);
    EXPECT_EQ(store.WriteCount(), 2u);
    EXPECT_EQ(platform::UserDefaults(File()).Find("coins"), platform::UserDefaults::Value(std::int64_t{2}));
}

// A background write that fails is known by the next hand-over, which
// retries it; the changes stay in memory until a write succeeds.
TEST_F(UserDefaultsTest, AFailedBackgroundWriteIsReportedByTheNextCallAndRetried)
{
    std::ofstream(m_Folder / "Preferences") << "not a folder";
    platform::UserDefaults store(File());
    store.DeferWrites(true);
    EXPECT_TRUE(store.SetInteger("key", 1));
    EXPECT_TRUE(store.SynchronizeIfChangedInBackground());  // not known yet
    EXPECT_FALSE(store.SynchronizeIfChangedInBackground()); // known now, retried
    EXPECT_FALSE(store.SetInteger("key", 2));
    EXPECT_EQ(store.WriteCount(), 0u);
    std::filesystem::remove(m_Folder / "Preferences");
    EXPECT_FALSE(store.SynchronizeIfChangedInBackground()); // the retry before failed; retried again
    EXPECT_TRUE(store.SynchronizeIfChangedInBackground());  // that one succeeded
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_EQ(platform::UserDefaults(File()).Find("key"), platform::UserDefaults::Value(std::int64_t{2}));
}

// Closing the store waits for the writer thread and writes what came after.
TEST_F(UserDefaultsTest, ClosingTheStoreWaitsForTheBackgroundWrite)
{
    {
        platform::UserDefaults store(File());
        store.DeferWrites(true);
        store.SetInteger("coins", 5);
        store.SynchronizeIfChangedInBackground();
        store.SetInteger("gems", 6);
    }
    platform::UserDefaults reopened(File());
    EXPECT_EQ(reopened.Find("coins"), platform::UserDefaults::Value(std::int64_t{5}));
    EXPECT_EQ(reopened.Find("gems"), platform::UserDefaults::Value(std::int64_t{6}));
    EXPECT_TRUE(Beside(".tmp").empty());
}

// The same with the saves written on the writer thread.
TEST_F(UserDefaultsTest, AKillDuringBackgroundSavesLeavesTheLastWrittenSaveWhole)
{
    KillDuringSavesLeavesTheLastWrittenSaveWhole(&platform::UserDefaults::SynchronizeIfChangedInBackground, 11);
}

TEST_F(UserDefaultsTest, StandardStoreLivesInTheDataHome)
{
    platform::UserDefaults::Standard().SetString("k", "v");
    EXPECT_EQ(platform::UserDefaults::Standard().File(), File());
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(UserDefaultsTest, TheFolderAndFileAreTheUsersAloneWhateverTheUmask)
{
    const mode_t previous = umask(0);
    platform::UserDefaults store(File());
    store.SetString("k", "v");
    const bool saved = store.Synchronize();
    umask(previous);
    ASSERT_TRUE(saved);
    for (const auto& [path, mode] : {std::pair{File().parent_path(), 0700u}, std::pair{File(), 0600u}})
    {
        struct stat info
        {
        };
        ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_mode & 0777, mode) << path;
    }
}

} // namespace
