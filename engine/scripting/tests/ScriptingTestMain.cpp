/*
 * Starts the script runtime and loads the test player's assemblies before gtest runs the cases,
 * keeping what each step printed for BootOutput and LoadOutput. main fixes the order: object
 * model, persistent manager, temporary data folder, runtime, then the manager that loads the
 * assemblies. A case needing a process of its own hands its body to InOwnProcess, where
 * EndOwnProcess turns the child's gtest failures into an exit code the parent can check.
 */
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/ScriptCollectionTestClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace Orvex
{
namespace scripting_test
{
namespace
{

std::string gBootOutput;
std::string gLoadOutput;
MonoManager* gManager = nullptr;
std::string gDataHome;

// The end of a case's own process: its failures on the error output for the
// parent to show, its data home removed, and no shutdown of the runtime.
[[noreturn]] void EndOwnProcess()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const ::testing::TestResult* result = info != nullptr ? info->result() : nullptr;
    bool failed = false;
    // The list can hold successful parts too, so each is tested. Outside a running test info is
    // null, the loop is skipped and the exit code is 0.
    for (int i = 0; result != nullptr && i < result->total_part_count(); ++i)
    {
        const ::testing::TestPartResult& part = result->GetTestPartResult(i);
        if (!part.failed())
            continue;
        failed = true;
        std::fprintf(stderr, "%s:%d: %s\n", part.file_name() != nullptr ? part.file_name() : "?", part.line_number(),
                     part.message());
    }
    // _exit flushes no stdio buffers and runs no destructors, so the output is flushed and the
    // data home deleted by hand first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::error_code ignored;
    std::filesystem::remove_all(gDataHome, ignored);
    _exit(failed ? 1 : 0);
}

// The test player's data folder, inside the temporary data home.
bool PrepareDataFolder(const engine_test::ScopedDataHome& home)
{
    SetDataFolder(home.Path() + "/Data");
    if (!engine_test::CopyAssemblies(ManagedFolder(),
                                     {{ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                      {ORVEX_TEST_SCRIPTS_ASSEMBLY, "ScriptingTestScripts.dll"},
                                      {ORVEX_TEST_SCRIPTS_ASSEMBLY ".mdb", "ScriptingTestScripts.dll.mdb"},
                                      {ORVEX_TEST_SCRIPTS_ASSEMBLY, "NeverLoaded.dll"}}))
        return false;
    // sizeof counts the closing null, so 27 bytes are written. Missing.dll is not created here,
    // which gives the load list an absent file as well as a malformed one.
    const char garbage[] = "MZ this is not an assembly";
    return WriteFileBytes(garbage, sizeof(garbage), ManagedFolder() + "/Corrupt.dll");
}

} // namespace

const std::string& BootOutput()
{
    return gBootOutput;
}

const std::string& LoadOutput()
{
    return gLoadOutput;
}

void InOwnProcess(const std::function<void()>& body)
{
    // This style runs the test executable afresh for the child, so main boots another runtime with
    // its own data home there. A plain fork would carry over only the calling thread, not the
    // runtime's others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            EndOwnProcess();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace scripting_test

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    using namespace scripting_test;
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests must not start the runtime.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    Orvex::StartObjectModel(
        {&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks, &RegisterScriptCollectionTestClasses});
    CreatePersistentManager();
    const engine_test::ScopedDataHome home;
    gDataHome = home.Path();
    if (!PrepareDataFolder(home))
        return 1;

    {
        ConsoleCapture boot;
        if (!InitializeScriptRuntime({ManagedFolder()}, ManagedFolder()))
        {
            std::fprintf(stderr, "the script runtime did not start\n%s", boot.Text().c_str());
            return 1;
        }
        gBootOutput = boot.Text();
    }
    {
        ConsoleCapture load;
        gManager = ProduceObject<MonoManager>();
        // A name's position is its assembly index and must match TestAssemblyIndex:
        // ScriptingTestScripts.dll is third, hence kTestScriptsAssembly = 2. The names are set
        // before AwakeAfterLoad because that call loads them.
        gManager->SetAssemblyNames(
            {"OrvexEngine.dll", "NeverLoaded.dll", "ScriptingTestScripts.dll", "Missing.dll", "Corrupt.dll"});
        SetWorkingDirectory(DataFolder());
        gManager->AwakeAfterLoad(kAwakeDefault);
        gLoadOutput = load.Text();
    }

    // No shutdown: it waits seconds for the runtime's threads, once per test
    // process; the shutdown program of this folder covers it.
    return RUN_ALL_TESTS();
}
