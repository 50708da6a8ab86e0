#pragma once

// The internal-call table of the animator, generated from the managed types
// in api/animation/animator; the module adds it at its start.

#include "engine/scripting/InternalCallTable.h"

#include <span>

namespace Orvex
{
std::span<const InternalCallEntry> GetAnimatorInternalCalls();

} // namespace Orvex
