#pragma once

// The call that flushes a file or folder to the disk for the user-defaults
// store. Tests swap it to watch what a save syncs, and in which order.

namespace platform
{

using DiskSyncFunction = int (*)(int descriptor);

// Installs `function` (nullptr restores fsync) and returns the previous one.
DiskSyncFunction SetDiskSyncFunction(DiskSyncFunction function);

} // namespace platform
