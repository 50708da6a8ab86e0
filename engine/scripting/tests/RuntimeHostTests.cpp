#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/ScriptingTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace scripting_test;

TEST(ScriptRuntimeHost, BootsTheRootDomainAndPrintsItsFolders)
{
    ASSERT_TRUE(IsScriptRuntimeInitialized());
    EXPECT_STREQ("Orvex Root Domain", mono_domain_get_friendly_name(GetScriptingRootDomain()));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono path[0] = '" + ManagedFolder() + "'\n"));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono config path = '" + ManagedFolder() + "'\n"));
    EXPECT_TRUE(IsCurrentThreadAttachedToScriptRuntime());

    ConsoleCapture log(LogEntries::kCollect);
    EXPECT_FALSE(InitializeScriptRuntime({"/elsewhere"}, "/elsewhere"));
    EXPECT_TRUE(log.Contains("The script runtime is already running"));
    EXPECT_EQ(std::vector<std::string>{ManagedFolder()}, GetPlatformAssemblyFolders());
}

TEST(ScriptRuntimeHost, PlatformAssemblyIsDecidedByTheExactFolder)
{
    struct Case
    {
        std::string path;
        bool platform;
    };
    const Case cases[] = {
        {ManagedFolder() + "/System.dll", true},
        {ManagedFolder() + "/Sub/System.dll", false},
        {ManagedFolder() + "x/System.dll", false},
        // Backslashes count as folder separators.
        {ManagedFolder() + "\\System.dll", true},
        // No folder at all: only an empty registered folder would match.
        {"System.dll", false},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture log(LogEntries::kCollect);
        EXPECT_EQ(c.platform, IsPlatformAssembly(c.path.c_str())) << c.path;
        const char* expected = c.platform ? "Platform assembly: " : "Non platform assembly: ";
        EXPECT_EQ(0u, log.Text().find(expected)) << log.Text();
        EXPECT_TRUE(log.Contains("(this message is harmless)")) << log.Text();
    }
}

} // namespace Orvex
