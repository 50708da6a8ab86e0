#pragma once

// Starts the engine's script host for a managed test program, as the player
// starts it: the engine assembly (and its debug symbols) copied into
// <data>/Managed, the runtime started with the runtime's own machine
// configuration (the NUnit runner reads it; a player's managed folder does
// not hold it), the assembly loaded through MonoManager, and <data> made the
// working directory. Internal calls added before this are registered.

#include "tests/support/monotest/MonoTestHost.h"

#include <span>
#include <string>

namespace Orvex::engine_test
{
// False, with the reason on stderr, when the host could not start.
bool StartEngineScriptHost(const std::string& dataFolder, const std::string& engineAssembly);

// The test program's argument names its test assembly; else the usage on stderr.
bool HasTestAssemblyArgument(int argc, char** argv);

// Starts the host, registers the probes and the engine's script hooks, and
// runs NUnit over the test assembly: the process's exit status, 255 when the
// host did not start. The runtime is not shut down (that waits for its
// threads); the process ends after this.
int RunHostedTests(const std::string& dataFolder, const std::string& engineAssembly,
                   std::span<const monotest::InternalCall> probes, int argc, char** argv);

} // namespace Orvex::engine_test
