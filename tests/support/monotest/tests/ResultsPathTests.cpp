#include "tests/support/monotest/MonoTestHost.h"

#include <gtest/gtest.h>

// A run's results file is named by its assembly and options, so the same
// run again replaces the file a failed run left, and runs of other options
// side by side keep their own.
TEST(MonoTestResultsPath, TheSameRunGetsTheSameFileAndOtherOptionsTheirOwn)
{
    EXPECT_EQ(monotest::RunResultsPath("/build/game/GameTests.dll", {}), "GameTests.dll.results.xml");
    const std::string shard0 = monotest::RunResultsPath("/build/game/GameTests.dll", {"--shard=0/12"});
    EXPECT_EQ(shard0, monotest::RunResultsPath("/build/game/GameTests.dll", {"--shard=0/12"}));
    EXPECT_EQ(shard0.rfind("GameTests.dll.", 0), 0u) << shard0;
    EXPECT_TRUE(shard0.ends_with(".results.xml")) << shard0;
    const struct
    {
        const char* assembly;
        std::vector<std::string> options;
    } others[] = {
        {"/build/game/GameTests.dll", {"--shard=1/12"}},
        {"/build/game/GameTests.dll", {}},
        {"/build/game/GameTests.dll", {"--shard=0/12", "-run=A"}},
        {"/build/game/OtherTests.dll", {"--shard=0/12"}},
    };
    for (const auto& other : others)
        EXPECT_NE(monotest::RunResultsPath(other.assembly, other.options), shard0) << other.assembly;
}
