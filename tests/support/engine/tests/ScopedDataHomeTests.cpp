/*
 * Checks that a ScopedDataHome points ORVEX_DATA_HOME at a new empty folder, deletes that folder
 * with its contents, and restores the earlier value when it ends. The fixture saves the variable
 * before each test body and restores it afterwards, so the tests may change it freely.
 */
#include "tests/support/engine/ScopedDataHome.h"

#include "platform/foundation/DataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Orvex
{
using engine_test::ScopedDataHome;

namespace
{

// Keeps an unset variable (nullopt) apart from one set to an empty string, so that each can be
// restored exactly.
std::optional<std::string> DataHomeVariable()
{
    const char* value = std::getenv("ORVEX_DATA_HOME");
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Puts the variable back as the test found it.
class ScopedDataHomeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_Saved)
            setenv("ORVEX_DATA_HOME", m_Saved->c_str(), 1);
        else
            unsetenv("ORVEX_DATA_HOME");
    }

    // Initialized when the fixture is constructed, which is before the test body can change the
    // variable.
    std::optional<std::string> m_Saved = DataHomeVariable();
};

} // namespace

TEST_F(ScopedDataHomeTest, IsAFreshFolderRemovedWithItsContents)
{
    std::string path;
    {
        ScopedDataHome home;
        path = home.Path();
        EXPECT_EQ(platform::DataHome(), path);
        ASSERT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        ASSERT_TRUE(platform::EnsureFolder(platform::DocumentsFolder()));
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the folder is removed.
        std::ofstream(platform::DocumentsFolder() / "save.txt") << "kept until the end";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScopedDataHomeTest, ThePreviousDataHomeComesBack)
{
    struct Case
    {
        const char* name;
        const char* previous; // null: the variable was not set
    } cases[] = {{"set", "/tmp/orvex-previous-home"}, {"unset", nullptr}};
    for (const Case& c : cases)
    {
        if (c.previous != nullptr)
            setenv("ORVEX_DATA_HOME", c.previous, 1);
        else
            unsetenv("ORVEX_DATA_HOME");
        {
            // With "set", the variable goes from the previous path to outer's, then inner's, and
            // back by the same steps; with "unset" it must end up absent, not empty.
            ScopedDataHome outer;
            {
                ScopedDataHome inner;
                EXPECT_NE(inner.Path(), outer.Path()) << c.name;
                EXPECT_EQ(DataHomeVariable(), inner.Path()) << c.name;
            }
            EXPECT_EQ(DataHomeVariable(), outer.Path()) << c.name;
        }
        EXPECT_EQ(DataHomeVariable(), c.previous != nullptr ? std::optional<std::string>(c.previous) : std::nullopt)
            << c.name;
    }
}

} // namespace Orvex
