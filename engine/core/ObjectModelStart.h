#pragma once

// Starts the object model on its own, without the rest of the engine: the
// class records, the manager slots and the message registry. For programs
// that read and write objects but do not run the player (the data builder,
// tests, benchmarks, fuzzers). The player starts it as part of engine start.

#include "engine/core/object/ClassRegistry.h"

#include <vector>

namespace Orvex
{
// Each callback records the callbacks of some classes (RegisterCoreClassCallbacks
// for the object model's own); together they name every class the program uses.
void StartObjectModel(const std::vector<ClassCallback>& registerClasses);
// Clears the manager slots, runs the class clean-up callbacks and frees the registries.
void StopObjectModel();

} // namespace Orvex
