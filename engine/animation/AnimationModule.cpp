/*
 * Sets up the muscle clip channels before the human trait name lists, and cleans up the latter at
 * shutdown.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/HumanTraits.h"
#include "engine/animation/MuscleClipChannels.h"

namespace Orvex
{
void StartAnimationModule()
{
    InitializeMuscleClipChannels();
    InitializeHumanTraitNameLists();
}

void ShutdownAnimationModule()
{
    CleanupHumanTraitNameLists();
}

} // namespace Orvex
