/*
 * Links the builder to its script support through a shared table of function pointers, filled at
 * start and emptied at shutdown.
 */
#include "tools/databuilder/scripting/BuilderScriptingModule.h"

#include "tools/databuilder/BuilderEngine.h"
#include "tools/databuilder/scripting/internal/BuilderListEntries.h"
#include "tools/databuilder/scripting/internal/BuilderScriptRuntime.h"

namespace Orvex
{
void StartBuilderScriptingModule()
{
    BuilderScriptHooks& hooks = GetBuilderScriptHooks();
    hooks.startScriptRuntime = &StartScriptRuntimeForBuilder;
    hooks.stopScriptRuntime = &StopScriptRuntimeForBuilder;
    hooks.keepScriptManager = &KeepScriptManagerForBuilder;
    hooks.checkScriptAsset = &CheckScriptAssetForBuilder;
    hooks.freshListEntry = &FreshListEntryForBuilder;
}

void ShutdownBuilderScriptingModule()
{
    // Stopping the script runtime is itself one of the hooks, so this must come after that stop.
    GetBuilderScriptHooks() = {};
}

} // namespace Orvex
