/*
 * Starts and stops the builder's object model and, through the hook table, an optional script
 * runtime. One flag records whether that runtime runs; it takes the start hook's result, so after
 * a failed start another attempt is accepted and stopping does nothing.
 */
#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/ObjectModelStart.h"

namespace Orvex
{
namespace
{
bool gScriptRuntimeStarted = false;
}

void StartBuilderEngine()
{
    Orvex::StartObjectModel({&RegisterBuilderClasses});
}

void StopBuilderEngine()
{
    Orvex::StopObjectModel();
}

bool StartBuilderScriptRuntime(const std::string& dataFolder, const std::vector<std::string>& assemblies,
                               std::string& error)
{
    const BuilderScriptHooks& hooks = GetBuilderScriptHooks();
    if (hooks.startScriptRuntime == nullptr)
    {
        error = "this builder cannot run scripts";
        return false;
    }
    if (gScriptRuntimeStarted)
    {
        error = "the script runtime is already running";
        return false;
    }
    gScriptRuntimeStarted = hooks.startScriptRuntime(dataFolder, assemblies, error);
    return gScriptRuntimeStarted;
}

void StopBuilderScriptRuntime()
{
    if (!gScriptRuntimeStarted)
        return;
    // Cleared before the hook is called, so a repeated stop returns early.
    gScriptRuntimeStarted = false;
    if (GetBuilderScriptHooks().stopScriptRuntime != nullptr)
        GetBuilderScriptHooks().stopScriptRuntime();
}

} // namespace Orvex
