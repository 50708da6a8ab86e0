#pragma once

namespace Orvex
{
// Starts and stops the part of the engine the data builder needs: the
// registered classes (every class it can write) and the object registries.

void StartBuilderEngine();
void StopBuilderEngine();

// Records the class callbacks of every class the builder can write. Modules
// that add serialized classes list their registration here.
void RegisterBuilderClasses();

} // namespace Orvex
