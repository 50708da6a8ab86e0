#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/internal/DiskSync.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// The data home is a fresh folder for each test.
class UserDefaultsTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return m_Folder / "Preferences" / "UserDefaults.txt"; }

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
    const auto previous = platform::internal::SetDiskSyncFunction(&RecordSync);
    const bool stored = store.SetInteger("saved", 1);
    platform::internal::SetDiskSyncFunction(previous);
    EXPECT_TRUE(stored);

    ASSERT_EQ(g_Syncs.size(), 2u);
    EXPECT_EQ(g_Syncs[0].path, File().string() + ".tmp" + std::to_string(getpid()));
    EXPECT_FALSE(g_Syncs[0].storeUpdated);
    EXPECT_EQ(g_Syncs[1].path, File().parent_path().string());
    EXPECT_TRUE(g_Syncs[1].storeUpdated);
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
        struct stat info{};
        ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_mode & 0777, mode) << path;
    }
}

} // namespace
