#include "tests/support/monotest/MonoTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// A run's results files are named by its assembly and options, so a run
// finds the files the same run left before, and runs of other options keep
// their own.
TEST(MonoTestResultsPath, TheSameRunGetsTheSameStemAndOtherOptionsTheirOwn)
{
    EXPECT_EQ(monotest::RunResultsStem("/build/game/GameTests.dll", {}), "GameTests.dll");
    EXPECT_EQ(monotest::RunResultsPath("GameTests.dll", 42), "GameTests.dll.42.results.xml");
    const std::string shard0 = monotest::RunResultsStem("/build/game/GameTests.dll", {"--shard=0/12"});
    EXPECT_EQ(shard0, monotest::RunResultsStem("/build/game/GameTests.dll", {"--shard=0/12"}));
    EXPECT_EQ(shard0.rfind("GameTests.dll.", 0), 0u) << shard0;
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
        EXPECT_NE(monotest::RunResultsStem(other.assembly, other.options), shard0) << other.assembly;
}

// A run removes the files of its stem that runs which have ended left, and
// keeps its own, those of runs still going and those of other stems.
TEST(MonoTestResultsPath, ARunRemovesOnlyTheFilesOfEndedRunsOfItsStem)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    int status = 0;
    ASSERT_EQ(waitpid(ended, &status, 0), ended);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("monotest-results-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const struct
    {
        std::string name;
        bool stays;
    } files[] = {
        {monotest::RunResultsPath("A.dll", ended), false},
        {monotest::RunResultsPath("A.dll", getpid()), true},
        {monotest::RunResultsPath("A.dll", getppid()), true},
        {monotest::RunResultsPath("A.dll.0badcafe", ended), true},
        {monotest::RunResultsPath("B.dll", ended), true},
        {"A.dll.notapid.results.xml", true},
    };
    for (const auto& file : files)
        std::ofstream(folder / file.name) << "<test-results />";
    monotest::RemoveEndedRunsResults(folder.string(), "A.dll", getpid());
    for (const auto& file : files)
        EXPECT_EQ(std::filesystem::exists(folder / file.name), file.stays) << file.name;
    std::filesystem::remove_all(folder);
}
