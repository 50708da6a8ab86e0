#pragma once

// Fatal signals raised in native code (an abort, a fault outside managed
// code) end the process at once: a short report and a native stack on
// stderr, then the signal's default action. The runtime's own crash report
// allocates, takes locks and starts a debugger; after a crash inside the heap
// or with a lock held it hangs instead of ending.
//
// Installed before the runtime starts; the runtime hands the faults that are
// not its own (managed null references and the like stay its own) on to it.

namespace Orvex
{
void InstallNativeCrashReport();
} // namespace Orvex
