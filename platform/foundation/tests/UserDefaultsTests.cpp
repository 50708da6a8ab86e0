#include "platform/foundation/UserDefaults.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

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

TEST_F(UserDefaultsTest, StandardStoreLivesInTheDataHome)
{
    platform::UserDefaults::Standard().SetString("k", "v");
    EXPECT_EQ(platform::UserDefaults::Standard().File(), File());
    EXPECT_TRUE(std::filesystem::exists(File()));
}

} // namespace
