#pragma once

// The managed AsyncOperation of a native background operation, for the
// internal calls that start one.

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
// The new wrapper takes over the caller's reference; null for a null operation.
ScriptingObjectPtr WrapAsyncOperation(void* operation);
// The native operation a managed AsyncOperation holds, or null.
void* AsyncOperationOfWrapper(ScriptingObjectPtr wrapper);

} // namespace Orvex
