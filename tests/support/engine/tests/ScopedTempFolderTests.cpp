#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Orvex
{
using engine_test::ScopedTempFolder;

TEST(ScopedTempFolder, IsAFreshFolderRemovedWithItsContents)
{
    std::string path;
    {
        const ScopedTempFolder first("orvex-folder-test");
        const ScopedTempFolder second("orvex-folder-test");
        path = first.Path();
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("orvex-folder-test-", 0), 0u) << path;
        std::filesystem::create_directories(first / "inner");
        std::ofstream(first / "inner/file") << "kept until the folder goes";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace Orvex
