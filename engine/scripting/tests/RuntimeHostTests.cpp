#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/ScriptingTestSupport.h"

#include <gtest/gtest.h>

using namespace scripting_test;

TEST(ScriptRuntimeHost, BootsTheRootDomainAndPrintsItsFolders)
{
    ASSERT_TRUE(IsScriptRuntimeInitialized());
    EXPECT_STREQ("Orvex Root Domain", mono_domain_get_friendly_name(GetScriptingRootDomain()));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono path[0] = '" + ManagedFolder() + "'\n"));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono config path = '" + ManagedFolder() + "'\n"));
    EXPECT_TRUE(IsCurrentThreadAttachedToScriptRuntime());
}
