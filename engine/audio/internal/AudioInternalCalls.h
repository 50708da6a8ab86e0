#pragma once

// The audio module's internal-call table, generated from the managed types in
// api/audio (tools/icallgen); the audio module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetAudioInternalCalls();

} // namespace Orvex
