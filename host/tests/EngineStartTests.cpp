#include "host/start/EngineStart.h"

#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/Object.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace Orvex
{
namespace
{

TEST(EngineStart, ShellEnvironmentReplacesTheConfigurationHome)
{
    const engine_test::ScopedDataHome dataHome;
    const std::string& home = dataHome.Path();
    setenv("XDG_CONFIG_HOME", "/somewhere/else", 1);
    const ConsolePrintHook previousHook = GetConsolePrintHook();

    PrepareShellEnvironment();
    EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")), home + "/Documents");
    EXPECT_EQ(std::string(std::getenv("XDG_CACHE_HOME")), home + "/Caches");
    // The system log gets the console only when standard output is not a file.
    const bool stdoutIsFile = std::ftell(stdout) >= 0;
    EXPECT_EQ(GetConsolePrintHook() != previousHook, !stdoutIsFile);
    // The newest system version this platform presents enables every feature flag.
    EXPECT_TRUE(GetOSVersionFlags().v8_2);

    SetConsolePrintHook(previousHook);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
}

// exit() from a plug-in or the script runtime while the engine runs: a thread
// still looks classes up, and the exit handler must leave the registry to it.
TEST(EngineStartDeathTest, ExitWhileThreadsRunLeavesWhatTheyUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Registered first, so it runs after the runtime's own exit handler.
            std::atexit([] { _exit(Object::StringToClassID("GameObject") == kGameObjectClassID ? 0 : 3); });
            InitializeRuntimeServices();
            StartObjectModel({&RegisterCoreClassCallbacks});
            std::thread([] {
                for (;;)
                    Object::ClassIDToRTTI(kGameObjectClassID);
            }).detach();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EngineStart, VersionComparisonIsNumeric)
{
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"8.10", "8.9", 1}, {"7.1.2", "7.1.2", 0},        {"7", "7.0", 0},       {"6.1.6", "7.0", -1},
                 {"8.0.1", "8", 1},  {"6.1.0-13-amd64", "6.1", 0}, {"6.2rc1", "6.10", -1}};
    for (const auto& c : cases)
    {
        const int result = CompareSystemVersions(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(EngineStart, DataFolderOfTheApplicationFolder)
{
    EXPECT_EQ(GetDataFolder("/app"), "/app/Data");
    EXPECT_EQ(GetDataFolder("/app/"), "/app/Data");
}

} // namespace

} // namespace Orvex
