#pragma once

// The text module's internal-call table, generated from the managed types
// in api/text (tools/icallgen); the module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetTextInternalCalls();

} // namespace Orvex
