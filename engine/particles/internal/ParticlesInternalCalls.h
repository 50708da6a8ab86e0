#pragma once

// The particles module's internal-call table, generated from the managed
// types in api/particles (tools/icallgen); the module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetParticlesInternalCalls();

} // namespace Orvex
