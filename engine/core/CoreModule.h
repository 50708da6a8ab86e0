#pragma once

namespace Orvex
{
// Start and shutdown of the object model. The start records the core
// classes (CoreClasses.h) for engine start. The model owns hook tables that
// higher modules fill: ScriptComponentHooks and ScriptBridgeHooks (the
// scripting module), the persistent object store (the persistent manager)
// and the delayed-call clock (the time manager).

void StartCoreModule();
void ShutdownCoreModule();

} // namespace Orvex
