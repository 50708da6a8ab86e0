#pragma once

// The internal-call table of legacy animation, generated from the managed
// types in api/animation; the module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetLegacyAnimationInternalCalls();

} // namespace Orvex
