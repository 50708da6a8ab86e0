// The level tests' process: the real script component class and the script
// runtime, started once, with the test scripts' assembly in a temporary
// player data folder.

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/scripting/ScriptingModule.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Orvex;

int main(int argc, char** argv)
{
    using namespace scripting_test;
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests must not start the runtime.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    StartScriptingModule();
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterPhysics2DClasses});
    CreatePersistentManager();
    const engine_test::ScopedDataHome home;
    SetDataFolder(home.Path() + "/Data");
    if (!engine_test::CopyAssemblies(ManagedFolder(), {{ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                                       {ORVEX_TEST_SCRIPTS_ASSEMBLY, "ScriptingTestScripts.dll"}}))
        return 1;
    {
        ConsoleCapture boot;
        if (!InitializeScriptRuntime({ManagedFolder()}, ManagedFolder()))
        {
            std::fprintf(stderr, "the script runtime did not start\n%s", boot.Text().c_str());
            return 1;
        }
        MonoManager* manager = ProduceObject<MonoManager>();
        manager->SetAssemblyNames({"OrvexEngine.dll", "", "ScriptingTestScripts.dll"});
        SetWorkingDirectory(DataFolder());
        manager->AwakeAfterLoad(kAwakeDefault);
        if (TestScriptsImage() == nullptr)
        {
            std::fprintf(stderr, "the test scripts did not load\n%s", boot.Text().c_str());
            return 1;
        }
    }
    // No shutdown: it waits seconds for the runtime's threads; the shutdown
    // program of this folder covers it.
    return RUN_ALL_TESTS();
}
