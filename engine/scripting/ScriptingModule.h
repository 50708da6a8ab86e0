#pragma once

namespace Orvex
{
// Start and shutdown of the scripting module. The start records its classes
// (MonoManager, TextAsset, MonoScript) for engine start and fills the
// object model's ScriptComponentHooks and the asset collector's
// UnusedAssetScriptHooks (InstallScriptingEngineHooks). The runtime's own
// start (InitializeScriptRuntime) fills ScriptBridgeHooks, which call into
// the runtime and so exist only while it runs.

void StartScriptingModule();
// Withdraws the hooks; runs after the engine's objects are gone.
void ShutdownScriptingModule();

} // namespace Orvex
