/*
 * Checks that a ScopedTempFolder is unique, starts empty, disappears with its contents, and is
 * placed according to TMPDIR. The placement test changes the process environment for each case and
 * restores it before checking the result.
 */
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Orvex
{
using engine_test::ScopedTempFolder;

TEST(ScopedTempFolder, IsAFreshFolderRemovedWithItsContents)
{
    std::string path;
    {
        const ScopedTempFolder first("orvex-folder-test");
        // The same prefix is used twice on purpose: the random ending alone must keep the two
        // apart.
        const ScopedTempFolder second("orvex-folder-test");
        path = first.Path();
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        // A search with rfind from position 0 can match only at the very start, so 0 means the
        // name begins with the prefix and a dash.
        EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("orvex-folder-test-", 0), 0u) << path;
        std::filesystem::create_directories(first / "inner");
        std::ofstream(first / "inner/file") << "kept until the folder goes";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Where the folder goes: TMPDIR when set, else the build tree's scratch
// folder, never /tmp, so that a test program run by hand and killed leaves
// nothing outside the build tree.
TEST(ScopedTempFolder, LiesInTMPDIROrElseInTheBuildTreesScratchFolder)
{
    const char* found = std::getenv("TMPDIR");
    // Copied into a string, because the pointer from getenv may not survive the setenv calls
    // below.
    const std::optional<std::string> saved = found != nullptr ? std::optional<std::string>(found) : std::nullopt;
    // Made before TMPDIR is changed; its path then serves as the TMPDIR value of the "set" case.
    const ScopedTempFolder chosen("orvex-chosen-tmp");
    const std::filesystem::path scratch = ORVEX_TEST_SCRATCH_DIR;
    const struct
    {
        const char* name;
        std::optional<std::string> tmpdir;
        std::filesystem::path parent;
    } cases[] = {
        {"set", chosen.Path(), chosen.Path()},
        {"unset", std::nullopt, scratch},
        {"empty", std::string(), scratch},
    };
    for (const auto& c : cases)
    {
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::string path;
        {
            const ScopedTempFolder folder("orvex-where");
            // The path is copied out so that it can be checked after the folder is gone.
            path = folder.Path();
        }
        if (saved)
            setenv("TMPDIR", saved->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // An empty TMPDIR must lead to the same parent as an unset one.
        EXPECT_EQ(std::filesystem::path(path).parent_path(), c.parent) << c.name;
        EXPECT_NE(std::filesystem::path(path).parent_path(), std::filesystem::path("/tmp")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
}

} // namespace Orvex
