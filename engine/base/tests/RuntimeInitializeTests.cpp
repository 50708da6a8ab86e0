/*
 * Checks the ordered start-up and clean-up records, the command line parser and the stored
 * settings. Each part keeps its state for the whole process, so the tests clear or replace what
 * they compare.
 */
#include "engine/base/RuntimeInitialize.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex
{
namespace
{

// Each callback appends its mark, so one string shows both which callbacks ran and in what order.
std::string gCalls;

void InitA()
{
    gCalls += "+A";
}
void CleanupA()
{
    gCalls += "-A";
}
void InitB()
{
    gCalls += "+B";
}
void CleanupB()
{
    gCalls += "-B";
}
void CleanupOnly()
{
    gCalls += "-C";
}

// The records are registered during static initialisation, in the order 5, -3, 0, which differs
// from the order they must run in: -3, 0, 5.
RegisterRuntimeInitializeAndCleanup sLate(InitB, CleanupB, 5);
RegisterRuntimeInitializeAndCleanup sEarly(InitA, CleanupA, -3);
RegisterRuntimeInitializeAndCleanup sCleanupOnly(nullptr, CleanupOnly, 0);

} // namespace

TEST(RuntimeInitialize, RunsByOrderAndCleansUpInReverse)
{
    gCalls.clear();
    RunRuntimeInitializers();
    EXPECT_EQ(gCalls, "+A+B"); // the record without an initialiser is skipped
    gCalls.clear();
    RunRuntimeCleanups();
    // Clean-up goes 5, 0, -3, and the record without an initialiser still takes its place in the
    // middle.
    EXPECT_EQ(gCalls, "-B-C-A");
}

TEST(CommandLine, FlagsIgnoreCaseAndValuesRunToTheNextFlag)
{
    const char* argv[] = {"prog", "-foo", "a", "b", "-BatchMode", "-bar", "c"};
    ParseEngineCommandLine(7, argv);
    EXPECT_TRUE(IsBatchMode());
    EXPECT_FALSE(IsAutomatedRun());
    EXPECT_FALSE(IsInteractiveRun());
    // Names are given without the dash: "FOO" finds "-foo".
    EXPECT_TRUE(HasCommandLineArgument("FOO"));
    EXPECT_EQ(GetCommandLineArgumentValues("foo"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineArgumentValues("bar"), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(GetCommandLineArgumentValues("baz").empty());
    EXPECT_EQ(GetFirstCommandLineArgumentValue("foo"), "a");
    EXPECT_EQ(GetFirstCommandLineArgumentValue("baz"), "");

    const char* plain[] = {"prog"};
    // Parsing again replaces the earlier result, so batch mode is off once more.
    ParseEngineCommandLine(1, plain);
    EXPECT_TRUE(IsInteractiveRun());
}

TEST(StoredFlags, YesNoOrTheDefault)
{
    SetStoredFlag("flag.no", false);
    EXPECT_FALSE(GetStoredFlag("flag.no", true));
    SetStoredFlag("flag.yes", true);
    EXPECT_TRUE(GetStoredFlag("flag.yes", false));
    // A name never stored returns the default passed in.
    EXPECT_TRUE(GetStoredFlag("flag.missing", true));
    SetStoredString("flag.other", "maybe");
    EXPECT_FALSE(GetStoredFlag("flag.other", false));
    EXPECT_EQ(GetStoredString("flag.other"), "maybe");

    SetCopyBuffer("copied");
    EXPECT_EQ(GetCopyBuffer(), "copied");
}

} // namespace Orvex
