#pragma once

// Turns a queued message's argument into the managed value a receiver gets:
// boxed Int32 or Single, a string (never null for a text), an object array
// for a list. Nesting deeper than ten levels gives null for the too-deep value.

#include "engine/player/ScriptMessageQueue.h"
#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
ScriptingObjectPtr ConvertScriptMessageArgument(const ScriptMessageArgument& argument);

} // namespace Orvex
