// Starts the script runtime, calls into it, shuts it down and checks that it
// is gone: a process of its own, since the runtime starts once per process.

#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <cstdio>
#include <cstdlib>

namespace Orvex
{
} // namespace Orvex

using namespace Orvex;

int main()
{
    const engine_test::ScopedTempFolder temp("orvex-shutdown");
    const std::string& folder = temp.Path();
    if (!InitializeScriptRuntime({folder}, folder))
    {
        std::fprintf(stderr, "the script runtime did not start\n");
        return 1;
    }

    MonoClass* environment = mono_class_from_name(mono_get_corlib(), "System", "Environment");
    MonoMethod* processorCount = mono_class_get_method_from_name(environment, "get_ProcessorCount", 0);
    MonoObject* result = InvokeScriptMethodLogged(processorCount, nullptr, nullptr);
    if (result == nullptr || *static_cast<int*>(mono_object_unbox(result)) < 1)
        return 1;

    ShutdownScriptRuntime();
    const bool down = !IsScriptRuntimeInitialized() && GetPlatformAssemblyFolders().empty();
    std::printf("%s\n", down ? "runtime shut down" : "runtime still up");
    return down ? 0 : 1;
}
