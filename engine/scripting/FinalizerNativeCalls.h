#pragma once

// A finalizer runs on the runtime's finalizer thread, where a call into an
// internal call with no native function raises an exception nothing catches
// and the process ends. A build without some engine module (a test binary,
// a player without the GUI) has no native function for that module's calls,
// and made no native object for them to release either: once the engine
// assembly loads, each internal call its finalizers reach that no table
// registers gets a native function that does nothing.

#include <string>
#include <vector>

namespace Orvex
{
// Installs the check for the engine assembly's load; InitializeScriptRuntime calls it.
void InstallFinalizerNativeCallCheck();
// The internal calls that were given a stand-in, "OrvexEngine.GUIStyle::Cleanup".
const std::vector<std::string>& GetFinalizerCallsWithoutNative();

} // namespace Orvex
