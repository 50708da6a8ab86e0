/*
 * Starts the script runtime over a prepared data folder and runs NUnit tests in its root domain.
 * StartEngineScriptHost copies the engine assembly, starts the runtime and has a MonoManager load
 * the assembly; RunHostedTests builds on it, adding the probes and engine hooks before the tests
 * run.
 */
#include "tests/support/scripthost/EngineScriptHost.h"

#include "engine/base/Files.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestAssemblies.h"

#include <mono/metadata/mono-config.h>

#include <cstdio>

namespace Orvex::engine_test
{
bool StartEngineScriptHost(const std::string& dataFolder, const std::string& engineAssembly)
{
    const std::string managed = dataFolder + "/Managed";
    // The copy gets a fixed name whatever the source file is called, because SetAssemblyNames
    // below asks for that name.
    if (!CopyAssemblies(managed,
                        {{engineAssembly, "OrvexEngine.dll"}, {engineAssembly + ".mdb", "OrvexEngine.dll.mdb"}}))
        return false;
    // Holds the console output of the boot, so that a failed start can print it with the reason.
    ConsoleCapture boot;
    mono_set_rootdir();
    // Mono's configuration directory is known only after mono_set_rootdir; if it is still null,
    // the managed folder stands in.
    const std::string config = mono_get_config_dir() != nullptr ? mono_get_config_dir() : managed;
    if (!InitializeScriptRuntime({managed}, config))
    {
        std::fprintf(stderr, "the script runtime did not start\n%s", boot.Text().c_str());
        return false;
    }
    MonoManager* manager = ProduceObject<MonoManager>();
    manager->SetAssemblyNames({"OrvexEngine.dll"});
    SetWorkingDirectory(dataFolder);
    manager->AwakeAfterLoad(kAwakeDefault);
    return true;
}

bool HasTestAssemblyArgument(int argc, char** argv)
{
    if (argc >= 2)
        return true;
    std::fprintf(stderr, "usage: %s TestAssembly.dll\n", argc > 0 ? argv[0] : "host");
    return false;
}

int RunHostedTests(const std::string& dataFolder, const std::string& engineAssembly,
                   std::span<const monotest::InternalCall> probes, int argc, char** argv)
{
    if (!StartEngineScriptHost(dataFolder, engineAssembly))
        return 255;
    // Mono looks up an internal call by name when managed code first needs it, so the probes must
    // be registered before any test runs.
    for (const monotest::InternalCall& probe : probes)
        mono_add_internal_call(probe.name, probe.function);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();
    return monotest::ExitStatusFor(monotest::RunNUnitInDomain(GetScriptingRootDomain(), argc, argv));
}

} // namespace Orvex::engine_test
