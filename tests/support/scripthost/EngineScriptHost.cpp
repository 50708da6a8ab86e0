#include "tests/support/scripthost/EngineScriptHost.h"

#include "engine/base/Files.h"
#include "engine/scripting/MonoManager.h"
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
    if (!CopyAssemblies(managed,
                        {{engineAssembly, "OrvexEngine.dll"}, {engineAssembly + ".mdb", "OrvexEngine.dll.mdb"}}))
        return false;
    ConsoleCapture boot;
    mono_set_rootdir();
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

} // namespace Orvex::engine_test
