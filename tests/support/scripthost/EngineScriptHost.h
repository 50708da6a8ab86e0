#pragma once

// Starts the engine's script host for a managed test program, as the player
// starts it: the engine assembly (and its debug symbols) copied into
// <data>/Managed, the runtime started with the runtime's own machine
// configuration (the NUnit runner reads it; a player's managed folder does
// not hold it), the assembly loaded through MonoManager, and <data> made the
// working directory. Internal calls added before this are registered.

#include <string>

namespace Orvex::engine_test
{
// False, with the reason on stderr, when the host could not start.
bool StartEngineScriptHost(const std::string& dataFolder, const std::string& engineAssembly);

} // namespace Orvex::engine_test
