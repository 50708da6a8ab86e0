#include "engine/scripting/tests/ScriptingTestSupport.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/ScriptCollectionTestClasses.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace scripting_test
{
namespace
{

Mutex gCaptureMutex;
int gCaptureDepth = 0;
std::vector<LogCapture::Entry> gCapturedEntries;

std::string gBootOutput;
std::string gLoadOutput;
std::string gDataFolder;
MonoManager* gManager = nullptr;

void CaptureScriptLog(const std::string& message, const std::string& stackTrace, int type)
{
    Mutex::AutoLock lock(gCaptureMutex);
    if (gCaptureDepth > 0)
        gCapturedEntries.push_back({message, stackTrace, type});
}

void CopyInto(const char* source, const std::string& name)
{
    std::string bytes;
    if (!ReadFileToString(bytes, source) || !WriteFileBytes(bytes.data(), bytes.size(), ManagedFolder() + "/" + name))
    {
        std::fprintf(stderr, "cannot copy %s into the test player\n", source);
        std::exit(1);
    }
}

// The test player's data folder, inside the temporary data home.
void PrepareDataFolder(const engine_test::ScopedDataHome& home)
{
    gDataFolder = home.Path() + "/Data";
    MakeDirectoryTree(ManagedFolder());
    CopyInto(ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll");
    CopyInto(ORVEX_TEST_SCRIPTS_ASSEMBLY, "ScriptingTestScripts.dll");
    CopyInto(ORVEX_TEST_SCRIPTS_ASSEMBLY ".mdb", "ScriptingTestScripts.dll.mdb");
    CopyInto(ORVEX_TEST_SCRIPTS_ASSEMBLY, "NeverLoaded.dll");
    const char garbage[] = "MZ this is not an assembly";
    WriteFileBytes(garbage, sizeof(garbage), ManagedFolder() + "/Corrupt.dll");
}

} // namespace

LogCapture::LogCapture()
{
    Mutex::AutoLock lock(gCaptureMutex);
    if (gCaptureDepth++ == 0)
        gCapturedEntries.clear();
    m_EntriesStart = gCapturedEntries.size();
}

LogCapture::~LogCapture()
{
    Mutex::AutoLock lock(gCaptureMutex);
    --gCaptureDepth;
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    Mutex::AutoLock lock(gCaptureMutex);
    return std::vector<Entry>(gCapturedEntries.begin() + static_cast<std::ptrdiff_t>(m_EntriesStart),
                              gCapturedEntries.end());
}

const std::string& BootOutput()
{
    return gBootOutput;
}

const std::string& LoadOutput()
{
    return gLoadOutput;
}

const std::string& DataFolder()
{
    return gDataFolder;
}

std::string ManagedFolder()
{
    return gDataFolder + "/Managed";
}

ScriptingImagePtr TestScriptsImage()
{
    return GetMonoManager().GetAssemblyImage(kTestScriptsAssembly);
}

ScriptingClassPtr TestClass(const char* name)
{
    return mono_class_from_name(TestScriptsImage(), "ScriptTests", name);
}

} // namespace scripting_test

int main(int argc, char** argv)
{
    using namespace scripting_test;
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests must not start the runtime.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    engine_test::StartEngineClasses({&RegisterScriptingClassCallbacks, &RegisterScriptCollectionTestClasses});
    CreatePersistentManager();
    const engine_test::ScopedDataHome home;
    PrepareDataFolder(home);
    SetScriptLogHook(&CaptureScriptLog, true);

    {
        LogCapture boot;
        if (!InitializeScriptRuntime({ManagedFolder()}, ManagedFolder()))
        {
            std::fprintf(stderr, "the script runtime did not start\n%s", boot.Text().c_str());
            return 1;
        }
        gBootOutput = boot.Text();
    }
    {
        LogCapture load;
        gManager = ProduceObject<MonoManager>();
        gManager->SetAssemblyNames(
            {"OrvexEngine.dll", "NeverLoaded.dll", "ScriptingTestScripts.dll", "Missing.dll", "Corrupt.dll"});
        SetWorkingDirectory(gDataFolder);
        gManager->AwakeAfterLoad(kAwakeDefault);
        gLoadOutput = load.Text();
    }

    // No shutdown: it waits seconds for the runtime's threads, once per test
    // process; the shutdown program of this folder covers it.
    return RUN_ALL_TESTS();
}
