#pragma once

namespace Orvex
{
// Start and shutdown of the asset module: records its class (the resource
// manager) for engine start. It owns UnusedAssetScriptHooks, which the
// scripting module fills.

void StartAssetsModule();
void ShutdownAssetsModule();

// The module's classes, for programs that register classes without the
// engine's start (the content builder).
void RegisterAssetsClasses();

} // namespace Orvex
