#pragma once

// The script assemblies of a folder read and hashed on a thread of their own
// while the engine's start goes on, so that loading them takes bytes already
// read and checks a digest already made. The assemblies read are the ones the
// folder's digest list names; without a readable list nothing is read ahead
// and the loader reads and checks as it would.

#include <string>

namespace Orvex
{
// Starts reading; a read-ahead still held is dropped first.
void StartAssemblyReadAhead(const std::string& folder);
// Waits for the read-ahead. True when it read the assembly at this path: its
// bytes and their SHA-256 (lowercase hex) are moved out, so a second call
// for the path is false.
bool TakeReadAheadAssembly(const std::string& path, std::string& bytes, std::string& sha256);
// Drops what no loader took.
void ReleaseAssemblyReadAhead();

} // namespace Orvex
