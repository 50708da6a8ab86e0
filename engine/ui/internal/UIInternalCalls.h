#pragma once

// The UI module's internal-call table, generated from the managed types in
// api/ui (tools/icallgen); the module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetUIInternalCalls();

} // namespace Orvex
