#include "engine/scripting/tests/ScriptingTestSupport.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/StringUtils.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ManagerContext.h"
#include "engine/core/MessageHandler.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/scripting/ScriptingRuntime.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>

namespace scripting_test
{
namespace
{

Mutex gCaptureMutex;
int gCaptureDepth = 0;
std::string gCapturedText;
std::vector<LogCapture::Entry> gCapturedEntries;

std::string gBootOutput;
std::string gLoadOutput;
std::string gDataFolder;
MonoManager* gManager = nullptr;

int CaptureConsole(int, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const std::string text = FormatStringV(format, copy);
    va_end(copy);
    Mutex::AutoLock lock(gCaptureMutex);
    if (gCaptureDepth > 0)
        gCapturedText += text;
    return 1;
}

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

void PrepareDataFolder()
{
    char pattern[] = "/tmp/orvex-scripting-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::exit(1);
    gDataFolder = std::string(pattern) + "/Data";
    setenv("ORVEX_DATA_HOME", pattern, 1);
    MakeDirectoryTree(ManagedFolder());
    CopyInto(ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll");
    CopyInto(ORVEX_TEST_SCRIPTS_ASSEMBLY, "ScriptingTestScripts.dll");
    CopyInto(ORVEX_TEST_SCRIPTS_ASSEMBLY ".mdb", "ScriptingTestScripts.dll.mdb");
    CopyInto(ORVEX_TEST_SCRIPTS_ASSEMBLY, "NeverLoaded.dll");
    const char garbage[] = "MZ this is not an assembly";
    WriteFileBytes(garbage, sizeof(garbage), ManagedFolder() + "/Corrupt.dll");
}

void StartObjectModel()
{
    CreateObjectRegistries();
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    Object::InitializeAllClasses();
    CreateMessageRegistry();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    BuildMessageRegistry();
    InitializeManagerContext();
    CreatePersistentManager();
}

} // namespace

LogCapture::LogCapture()
{
    Mutex::AutoLock lock(gCaptureMutex);
    if (gCaptureDepth++ == 0)
    {
        gCapturedText.clear();
        gCapturedEntries.clear();
    }
    m_TextStart = gCapturedText.size();
    m_EntriesStart = gCapturedEntries.size();
}

LogCapture::~LogCapture()
{
    Mutex::AutoLock lock(gCaptureMutex);
    --gCaptureDepth;
}

std::string LogCapture::Text() const
{
    Mutex::AutoLock lock(gCaptureMutex);
    return gCapturedText.substr(m_TextStart);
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

    StartObjectModel();
    PrepareDataFolder();
    SetConsolePrintHook(&CaptureConsole);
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

    const int result = RUN_ALL_TESTS();
    // No shutdown: it waits seconds for the runtime's threads, once per test
    // process; the shutdown program of this folder covers it.
    RemovePathTree(ParentPathOf(gDataFolder));
    return result;
}
