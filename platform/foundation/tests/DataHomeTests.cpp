/*
 * Checks which environment variable decides the data home, that a relative value stays tied to the
 * folder the process started in, and that EnsureFolder creates private folders. The environment,
 * the working folder and the umask belong to the whole process, so each test puts back what it
 * changes, and the tests can't run side by side on threads of one process.
 */
#include "platform/foundation/DataHome.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv
{
public:
    // A null `value` unsets the variable. The old value is copied, because the pointer from getenv
    // may not outlive the setenv below.
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old, m_HadOld = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_HadOld)
            setenv(m_Name, m_Old.c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    // Borrowed, not copied: the name must outlive the guard, as string literals do.
    const char* m_Name;
    std::string m_Old;
    // Tells a variable that was set but empty from one that was not set at all.
    bool m_HadOld = false;
};

} // namespace

TEST(DataHome, OverrideWinsOverXdgAndHome)
{
    ScopedEnv xdg("XDG_DATA_HOME", "/x");
    {
        ScopedEnv home("ORVEX_DATA_HOME", "/tmp/orvex-test-home");
        EXPECT_EQ(platform::DataHome(), "/tmp/orvex-test-home");
        EXPECT_EQ(platform::DocumentsFolder(), "/tmp/orvex-test-home/Documents");
        EXPECT_EQ(platform::CachesFolder(), "/tmp/orvex-test-home/Caches");
        EXPECT_EQ(platform::PreferencesFolder(), "/tmp/orvex-test-home/Preferences");
    }
    // An empty override counts as none, so XDG_DATA_HOME decides, and "orvex" is appended to it,
    // unlike to the override.
    ScopedEnv empty("ORVEX_DATA_HOME", "");
    EXPECT_EQ(platform::DataHome(), "/x/orvex");
}

TEST(DataHome, FallsBackToHomeFolder)
{
    ScopedEnv home("ORVEX_DATA_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv user("HOME", "/home/someone");
    EXPECT_EQ(platform::DataHome(), "/home/someone/.local/share/orvex");
}

TEST(DataHome, RelativeHomeIsTakenFromTheStartFolderForGood)
{
    const std::filesystem::path started = std::filesystem::current_path();
    const Orvex::engine_test::ScopedDataHome elsewhere;
    // Expected paths are absolute and normalized: "./a/../home" becomes "home" below the start
    // folder, though the test creates no folder "a".
    const struct
    {
        const char* variable;
        const char* value;
        std::filesystem::path expected;
    } cases[] = {
        {"ORVEX_DATA_HOME", "build/play-script-home", started / "build/play-script-home"},
        {"ORVEX_DATA_HOME", "./a/../home", started / "home"},
        {"XDG_DATA_HOME", "xdg", started / "xdg/orvex"},
        {"HOME", "user", started / "user/.local/share/orvex"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // Clears all three variables so that only the chosen one can decide. Guards unwind in
        // reverse, so `chosen` is undone before the guard that holds the original value.
        ScopedEnv home("ORVEX_DATA_HOME", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv user("HOME", nullptr);
        ScopedEnv chosen(c.variable, c.value);
        EXPECT_EQ(platform::DataHome(), c.expected);
        EXPECT_EQ(platform::CachesFolder(), c.expected / "Caches");
        EXPECT_EQ(platform::PreferencesFolder(), c.expected / "Preferences");
        // A later change of working folder moves nothing.
        std::filesystem::current_path(elsewhere.Path());
        EXPECT_EQ(platform::DataHome(), c.expected);
        // Back to the start folder before the next case, whose expected path is built from it too.
        std::filesystem::current_path(started);
    }
}

TEST(DataHome, EnsureFolderCreatesParents)
{
    const Orvex::engine_test::ScopedDataHome home;
    const std::filesystem::path root = home.Path();
    EXPECT_TRUE(platform::EnsureFolder(root / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    // A file standing where the folder should be cannot become one.
    std::FILE* f = std::fopen((root / "file").c_str(), "w");
    // Fatal, because fclose must not be given a null pointer.
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(platform::EnsureFolder(root / "file"));
}

TEST(DataHome, EnsureFolderMakesFoldersForTheUserAlone)
{
    const Orvex::engine_test::ScopedDataHome home;
    const std::filesystem::path root = home.Path();
    // With this umask a plain 0777 request would end as 0755, so finding 0700 shows that the mode
    // comes from EnsureFolder.
    const mode_t previous = umask(022);
    EXPECT_TRUE(platform::EnsureFolder(root / "private" / "inner"));
    // Restored before the fatal assertions below, which could leave the test early.
    umask(previous);
    // The parent made along the way must be as private as the folder asked for.
    for (const std::filesystem::path& folder : {root / "private", root / "private" / "inner"})
    {
        struct stat info{};
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}
