#pragma once

// The render module's internal-call table, generated from the managed types
// in api/rendering (tools/icallgen); the render module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetRenderInternalCalls();

} // namespace Orvex
