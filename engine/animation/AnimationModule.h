#pragma once

// Entry of the animation module: builds the tables the runtime reads by
// position (muscle clip channel names and identifiers, the human trait name
// lists) and frees them again.

namespace Orvex
{
void StartAnimationModule();
void ShutdownAnimationModule();

} // namespace Orvex
