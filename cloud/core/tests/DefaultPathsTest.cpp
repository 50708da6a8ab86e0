#include "cloud/core/storage/DefaultPaths.h"

#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

class InfoCapture : public lang::log::Listener
{
public:
    InfoCapture() { lang::log::addListener(this); }
    ~InfoCapture() override { lang::log::removeListener(this); }
    void onLog(const lang::log::Entry& entry) override
    {
        if (entry.level == lang::log::INFO)
            messages.push_back(entry.message);
    }
    std::vector<std::string> messages;
};

// The process's first call, then a later one; exits 0 when both did as they should.
void FirstCallThenALaterOne()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "default-paths-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::exit(2);
    const std::filesystem::path home = pattern;
    setenv("ORVEX_DATA_HOME", pattern.c_str(), 1);

    InfoCapture log;
    tmv::initDefaultPaths(tmv::Cloud::AppMetaData("Publisher", "Game"));
    const std::string documents = io::getAppDataPath();
    const std::string caches = io::getCachePath();
    EXPECT_EQ(std::filesystem::path(documents), home / "Documents");
    EXPECT_EQ(caches, (home / "Caches").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(home / "Documents"));

    tmv::initDefaultPaths(tmv::Cloud::AppMetaData("/elsewhere"));
    EXPECT_EQ(io::getAppDataPath(), documents);
    EXPECT_EQ(io::getCachePath(), caches);
    EXPECT_EQ(log.messages, (std::vector<std::string>{
                                "initDefaultPaths - publisherName :Publisher, productName :Game, absolutePath :",
                                "initDefaultPaths - publisherName :, productName :, absolutePath :/elsewhere",
                            }));
    std::filesystem::remove_all(home);
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// The first call of a process counts, so it runs in a process of its own
// (a fresh start of this binary), whatever tests ran before in this one.
TEST(DefaultPathsTest, FirstCallSetsFoldersLaterCallsOnlyLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FirstCallThenALaterOne(), ::testing::ExitedWithCode(0), "");
}

} // namespace
